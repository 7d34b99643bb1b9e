// Resource identifiers of the program.
#pragma once

#include "menu_ids.h"

#define IDD_MAIN 101
#define IDM_CONTEXT 102
#define IDD_ABOUT 104
#define IDD_OPTIONS 105
#define IDI_MAIN 106
#define IDI_PICTURE_FILE 107
#define IDB_ABOUT 108
#define IDD_DELETE_BOOKMARK 109

#define IDC_HIDDEN_DEFAULT 1003
