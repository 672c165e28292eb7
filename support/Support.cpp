#include "zel/Support/Support.h"
