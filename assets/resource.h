/* Resource ids, shared by the resource script and the code. */
#pragma once

#define IDI_QUORVANE 1
#define IDB_PHOTO 101
#define IDB_BANNER 102
#define IDB_SKIN 110
#define IDB_LOGO 111
#define IDB_SPLASH 112
/* Image buttons: normal, then pressed (large buttons) or lit (title-strip buttons). */
#define IDB_OPTIMIZER_NORMAL 120
#define IDB_OPTIMIZER_PRESSED 121
#define IDB_SPEED_TEST_NORMAL 122
#define IDB_SPEED_TEST_PRESSED 123
#define IDB_ABOUT_NORMAL 124
#define IDB_ABOUT_PRESSED 125
#define IDB_HELP_NORMAL 126
#define IDB_HELP_PRESSED 127
#define IDB_CLOSE_NORMAL 128
#define IDB_CLOSE_LIT 129
#define IDB_MINIMIZE_NORMAL 130
#define IDB_MINIMIZE_LIT 131
