// Planted against the direction: an operation reaches for a window.
#include "payroll/ui/calculator_window.h"
