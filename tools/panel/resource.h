// The panel's resources: its pages' templates and the ids of their controls, which the tests
// that drive the panel by its windows' messages use too.
#ifndef TACTO_TOOLS_PANEL_RESOURCE_H
#define TACTO_TOOLS_PANEL_RESOURCE_H

// The pages, in the order of their tabs, as the rows of pages.inc give them:
// TACTO_PAGE_DEVICE, ... and their count, TACTO_PAGES.
#ifndef RC_INVOKED
enum TactoPage {
#define TACTO_PAGE_ROW(id, picture, title, template_id, page_class) TACTO_PAGE_##id,
#include "pages.inc"
#undef TACTO_PAGE_ROW
    TACTO_PAGES
};
#endif

#define IDD_DEVICE 101
#define IDD_SETTINGS 102
#define IDD_OPERATIONS 103
#define IDD_LIVE 104
#define IDD_REQUESTS 105

// On every page: what the driver's state means for it, and what the page's last action came to.
#define IDC_DRIVER_LINE 1000
#define IDC_STATUS 1001
// On the sheet, beside its Close button: "Ready", or what the panel is doing.
#define IDC_BUSY 1002
#define IDC_BUSY_PROGRESS 1003
// Under a page's list: the chosen row's every cell whole, however narrow its column.
#define IDC_DETAILS 1004

#define IDC_DEVICE_LIST 1100
#define IDC_REFRESH 1101
#define IDC_ASK_ONOFF 1102
#define IDC_DEVICE_LABEL 1103
#define IDC_COPY_DEVICE 1104

#define IDC_SETTINGS_LIST 1200
#define IDC_EDIT_VALUE 1201
#define IDC_APPLY 1202
#define IDC_RELOAD 1203
#define IDC_SAVE 1204
#define IDC_RESTORE 1205
#define IDC_COMPARE 1206
#define IDC_EXPORT_REG 1207
// The editor of a value in its row, a child of the list while it is open.
#define IDC_VALUE_EDITOR 1208
#define IDC_SETTINGS_LABEL 1209

#define IDC_FIND 1300
#define IDC_OPERATION_TREE 1301
#define IDC_OPERATION_TITLE 1302
#define IDC_OPERATION_ABOUT 1303
#define IDC_EXPORT_NAME 1304
#define IDC_ARG_HINT 1305
#define IDC_CALL 1306
#define IDC_SUPPLIED 1307
#define IDC_RESULT 1308
#define IDC_RESULT_LABEL 1309
// The argument rows: label and edit of argument N at IDC_ARG_LABEL + N and IDC_ARG + N.
#define IDC_ARG_LABEL 1310
#define IDC_ARG 1320
#define TACTO_ARG_ROWS 7
#define IDC_FIND_LABEL 1330
#define IDC_NAME_LABEL 1331

#define IDC_INTERVAL 1400
#define IDC_START_PAUSE 1401
#define IDC_CLEAR_CHANGES 1402
#define IDC_GRAPH 1403
#define IDC_CHANGES 1404
#define IDC_INTERVAL_LABEL 1405
#define IDC_CHANGES_LABEL 1406

#define IDC_REQUEST_LIST 1500
#define IDC_COPY 1501
#define IDC_SAVE_REQUESTS 1502
#define IDC_CLEAR_REQUESTS 1503
#define IDC_REQUESTS_LABEL 1504
#define IDC_FILTER_LABEL 1505
#define IDC_REQUEST_FILTER 1506

#endif
