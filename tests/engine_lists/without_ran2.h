/* qorv.h's engine handles with Ran2's left out, for the test that the engine lists' check fails. */
typedef struct qorv_ran1_engine qorv_ran1_engine;
typedef struct qorv_ran3_engine qorv_ran3_engine;
