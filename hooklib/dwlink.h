/*
 * DWLINK: the program's help-request hook library.
 *
 * In dialogs, message boxes and menus the F1 key never reaches the main
 * window, because those windows run loops of their own. DWMSGFILTER, the
 * message-filter hook, catches F1 there and posts the private message 88 to
 * the window given to DWLINKINIT; the main window answers it with help.
 * DWALPHATOINTEGER converts the drive letter at the start of a path for the
 * start-up check of the start drive.
 *
 * The library links against the windowing layer's C interface only.
 */
#ifndef DW_HOOKLIB_DWLINK_H
#define DW_HOOKLIB_DWLINK_H

#include <stdint.h>

#include "platform/win/message_hook.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The private message the hook posts for F1: word parameter the hook code,
 * long parameter 0. */
#define DWLINK_HELP_REQUEST_MESSAGE 88

/* Export 1. Stores the main window's handle; the hook posts to it. */
void DWLINKINIT(uint16_t main_window);

/* Export 2. The message-filter hook. For a key-down message of F1 posts the
 * help request to the stored window with the hook code as word parameter
 * and returns 1 (the dialog, box or menu does not see the key); for every
 * other message returns 0 and changes nothing. Negative codes are passed on
 * untouched (0). */
int32_t DWMSGFILTER(int16_t code, uint16_t word_param, dw_message_record* message);

/* Export 3. Looks at the first character of a zero-terminated text: -2 when
 * it is not a letter, its character code (97-122) for a lower-case letter a-z,
 * its character code (65-90) for a capital A-Z, -1 for any other letter. */
int16_t DWALPHATOINTEGER(const char* text);

/* Export 4. The library's exit procedure; returns 1. */
int16_t WEP(int16_t exit_type);

#ifdef __cplusplus
}
#endif

#endif
