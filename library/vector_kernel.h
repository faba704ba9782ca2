// Included by the sources that compile a kernel for each vector unit.
#pragma once

// The helpers that take and return vectors are always inlined into the functions compiled for the
// unit's instructions: no call passes a vector, so the ABI the compiler warns of is never used.
#pragma GCC diagnostic ignored "-Wpsabi"
