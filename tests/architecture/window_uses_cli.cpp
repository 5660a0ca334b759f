// Planted against the direction: a window reaches for the command line.
#include "cli/accounting_commands.h"
