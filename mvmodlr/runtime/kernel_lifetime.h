#pragma once

// Start and stop the kernel for the process, on the host's loader thread. Neither reports a failure.
void startKernel();
void stopKernel();

// Start and stop the kernel on the calling worker thread. A failed stop throws eModelingFailure.
void kvStartAcisModeller();
void kvStopAcisModeller();

// The calling thread's SPAresabs and SPAresfit.
void setTolerances(double resabs, double resfit);
void getTolerances(double& resabs, double& resfit);
