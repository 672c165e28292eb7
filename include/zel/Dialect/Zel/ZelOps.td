#ifndef ZEL_DIALECT_ZEL_ZELOPS_TD
#define ZEL_DIALECT_ZEL_ZELOPS_TD

include "zel/Dialect/Zel/ZelDialect.td"

#endif // ZEL_DIALECT_ZEL_ZELOPS_TD
