#include "zel/Support/Namespace.h"
