// SPDX-License-Identifier: MIT
// Ids of the Windows program's resources: dialog templates, their controls, the icon and the
// string table. Read by the resource compiler and by the C++ views (which check them against
// the logic's control ids), so only plain #defines belong here.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN 102
#define IDR_MAINFRAME 128
#define IDD_NOTICE 130
#define IDD_DEVICES 131

#define IDC_STOP 1012
#define IDC_FREQ_LOWER 1016
#define IDC_POL 1017
#define IDC_FREQ_UPPER 1018
#define IDC_BAND 1019
#define IDC_STATUS 1020
#define IDC_START 1021
#define IDC_PROGRESS 1022
#define IDC_LIST 1023
#define IDC_LOF1 1024
#define IDC_OUTPUT 1025
#define IDC_LOF2 1026
#define IDC_LOF_SWITCH 1027
#define IDC_DISEQC 1028
#define IDC_LNB_TYPE 1029
#define IDC_FILE_NAME 1030
#define IDC_SAT_NAME 1031
#define IDC_LOF1_LABEL 1032
#define IDC_LOF_SWITCH_LABEL 1033
#define IDC_LOF2_LABEL 1034
#define IDC_POSITION 1035
#define IDC_VERSION 1035
#define IDC_OUT_FORMAT 1036
#define IDC_NOTICE_TEXT 1037
#define IDC_BAND_LABEL 1040
