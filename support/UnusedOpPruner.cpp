#include "zel/Support/UnusedOpPruner.h"
