/*
 * Sets the starting tolerances; each thread changes only its own copy.
 */
#include "kernel/tolerance.h"

thread_local double SPAresabs = 1e-6;
thread_local double SPAresfit = 1e-3;
