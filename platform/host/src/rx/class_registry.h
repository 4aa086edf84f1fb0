#pragma once

class MvRxModule;

// The module whose initModule is running on this thread. Classes registered meanwhile are its own.
extern thread_local MvRxModule* initialisingModule;
