// Planted against the direction, with angle brackets: the reports reach
// for payroll.
#include <payroll/formula.h>
