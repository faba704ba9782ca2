/* The header as a C99 translation unit sees it. */
#include <qorv/qorv.h>

float qorv_header_c99_draw(qorv_ran3_engine* engine);
float qorv_header_c99_draw(qorv_ran3_engine* engine) { return qorv_ran3_next(engine); }
