/* Resource ids, shared by the resource script and the code. */
#pragma once

#define IDI_QUORVANE 1
#define IDB_PHOTO 101
#define IDB_BANNER 102
