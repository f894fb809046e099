// The numbers of Form1's controls, as a Win32 window tells them apart in its notices. Plain
// #defines, so that a resource script can use them too.
#pragma once

// Clear of IDOK and IDCANCEL, which the dialog keyboard sends.
#define IDC_FRAME2 100
#define IDC_DRIVE1 101
#define IDC_DIR1 102
#define IDC_FILE1 103
#define IDC_COMMAND2 104
#define IDC_FRAME1 105
#define IDC_COMMAND4 106
#define IDC_COMMAND1 107
#define IDC_COMMAND3 108
#define IDC_LABEL6 109
#define IDC_LABEL5 110
#define IDC_LABEL4 111
#define IDC_IMAGE3 112
#define IDC_LABEL1 113
#define IDC_IMAGE2 114
#define IDC_IMAGE1 115
#define IDC_LABEL3 116
#define IDC_LABEL2 117
