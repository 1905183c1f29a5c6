// How the report program takes over the login of the shell that started it:
// one function, so that the hand-over can change in one place.
#pragma once

// TRUE when the shell's login was handed over and could be taken: the
// program then works under it; FALSE ends the program without a message.
bool ReportTakeOverLogin();

// The environment variable with the shell's session tag.
#define REPORT_HANDOVER_VARIABLE "sMachine_hInstance"
