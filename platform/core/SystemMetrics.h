// The few system metrics the programs ask for, with the values of a standard desktop.
#pragma once

enum SystemMetric { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXBORDER = 5, SM_CYBORDER = 6 };

int GetSystemMetrics(int nIndex);
