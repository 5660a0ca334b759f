// Planted against the direction: payroll's operations reach for payments'.
#include "payments/bank_list.h"
