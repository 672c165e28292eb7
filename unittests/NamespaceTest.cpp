#include "zel/Support/Namespace.h"
#include <gtest/gtest.h>
