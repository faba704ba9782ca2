/* What the library exports: the public interface and nothing else. Every other symbol is hidden
   (the library is compiled with -fvisibility=hidden -fvisibility-inlines-hidden), so a public
   declaration that a program calls carries QORV_API. Valid C and C++. */
#ifndef QORV_DETAIL_EXPORT_H
#define QORV_DETAIL_EXPORT_H

#if defined(__GNUC__) || defined(__clang__)
#define QORV_API __attribute__((visibility("default")))
#else
#define QORV_API
#endif

#endif
