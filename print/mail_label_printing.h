#pragma once
// Printing the mail labels: command 7 (Print Mail Labels) and 197 (Ctrl+M)
// print the labels waiting in DWMLAB.DAT; the mailer prints the labels of a
// mailing it has just queued, handing its own queue over.

namespace print {

class MailLabelQueue;

// The low-memory question; the queue handed over, else the labels of
// DWMLAB.DAT (none: 109 "There are no disk labels to be printed."); the
// print dialog, the pages on the working stock, format and country line;
// then, with "Save Labels after printing?" off, DWMLAB.DAT is cleared, but
// only after a run that printed and a file that was read whole: a cancelled
// or failed run, or a damaged file (told: 5011), keeps the labels.
void PrintMailLabels(MailLabelQueue* handedOver = nullptr);

}  // namespace print
