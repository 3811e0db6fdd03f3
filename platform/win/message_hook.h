/*
 * The C face of the windowing layer, for the DWLINK hook library: posting a
 * message to a window, and the message-filter hook that sees every message of
 * the program's dialogs, message boxes and menus before they act on it.
 *
 * A hook procedure returns nonzero when it has taken the message (the dialog,
 * box or menu then does not act on it) and 0 to let it pass unchanged.
 * The layer calls the hook only with codes 0 and above.
 *
 * The windowing library is one shared library, so the hook library and the
 * program post into the same queue.
 */
#ifndef DW_PLATFORM_WIN_MESSAGE_HOOK_H
#define DW_PLATFORM_WIN_MESSAGE_HOOK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One message as the hook sees it. */
typedef struct dw_message_record {
    uint16_t window;     /* handle of the window it is for */
    uint16_t message;    /* message number (DW_MESSAGE_...) or a private number */
    uint16_t word_param; /* for key messages: the key code (DW_KEY_...) */
    int32_t long_param;  /* for key messages: repeat count in bits 0-15, scan code in bits 16-23 */
    uint32_t time;       /* a counter that grows with every message */
    int16_t x;           /* pointer position in screen pixels */
    int16_t y;
} dw_message_record;

/* Hook codes: where the message was seen. */
#define DW_FILTER_DIALOG 0
#define DW_FILTER_MESSAGEBOX 1
#define DW_FILTER_MENU 2

/* The layer's own message numbers all lie at 0x1000 and above; numbers from 1
 * to 0x0FFF are free for the program's private messages (the help request is 88). */
#define DW_FIRST_SYSTEM_MESSAGE 0x1000
#define DW_MESSAGE_KEYDOWN 0x1100
#define DW_MESSAGE_KEYUP 0x1101
#define DW_MESSAGE_CHAR 0x1102
#define DW_MESSAGE_SYSKEYDOWN 0x1104
#define DW_MESSAGE_SYSKEYUP 0x1105
#define DW_MESSAGE_SYSCHAR 0x1106

/* The key code of F1 in word_param of a key message (see platform/win/keys.h). */
#define DW_KEY_F1 0x0070

typedef int32_t (*dw_message_filter_proc)(int16_t code, uint16_t word_param,
                                          dw_message_record* message);

/* Puts a message at the end of the queue of the thread that owns the window.
 * Returns 1 when posted, 0 when the window does not exist or the queue is full. */
int dw_post_message(uint16_t window, uint16_t message, uint16_t word_param, int32_t long_param);

/* Installs the message-filter hook; returns the one it replaces (NULL when none).
 * There is one hook: the program's own. */
dw_message_filter_proc dw_set_message_filter(dw_message_filter_proc filter);

/* Removes the hook if it is the one installed. Returns 1 when removed, else 0. */
int dw_remove_message_filter(dw_message_filter_proc filter);

#ifdef __cplusplus
}
#endif

#endif
