#include "print/mail_label_printing.h"

#include "platform/print/printer.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "print/mail_label_messages.h"
#include "print/mail_label_printout.h"
#include "shared/label_queues.h"
#include "shared/low_memory.h"
#include "shared/main_window.h"
#include "store/settings.h"

namespace print {
namespace {

void Tell(win::StringId text, win::StringId caption) {
    win::MessageBeep();
    win::MessageBox(shared::TheMainWindow(), win::LoadString(text), win::LoadString(caption), win::BoxButtons::Ok,
                    win::BoxIcon::Exclamation);
}

void NothingToPrint() { Tell(mail_label_message::NothingToPrint, mail_label_message::CaptionNotification); }

}  // namespace

void PrintMailLabels(MailLabelQueue* handedOver) {
    if (!shared::ConfirmLowMemory()) return;
    MailLabelQueue loaded;
    MailLabelQueue& queue = handedOver ? *handedOver : loaded;
    bool readWhole = true;
    if (!handedOver) {
        // An empty file stays open until its next use.
        if (OpenMailLabelQueue() != store::FileState::HasRecords) {
            NothingToPrint();
            return;
        }
        readWhole = LoadMailLabels(loaded) == LoadResult::Loaded;
        if (!readWhole) Tell(mail_label_message::DamagedQueue, mail_label_message::CaptionWarning);
    }
    if (queue.IsEmpty()) {
        NothingToPrint();
        return;
    }

    const store::UserSettings& working = store::WorkingSettings();
    MailLabelSetup setup;
    setup.stock = FindMailLabelStock(working.mailLabelSize);
    setup.across = LabelsAcross(working.mailAcross);
    setup.format = working.mailFormat;
    setup.countryLine = working.countryLine != 0;
    shared::MainWindow* mainWindow = shared::TheMainWindow();
    bool printed = false;
    if (!setup.stock) {
        Tell(mail_label_message::NoLayout, mail_label_message::CaptionError);
    } else {
        printing::Printer printer;
        MailLabelPrintout printout(queue, setup, mainWindow);
        // Labels on pages a range left out were not printed: they stay queued.
        const printing::PrintResult result = printer.Print(mainWindow, printout);
        printed = result.outcome == printing::PrintResult::Outcome::Printed && result.wholePrintout &&
                  !printout.LayoutFailed();
    }

    if (!working.keepMailLabels && printed && readWhole) {
        ClearMailLabels();
    } else {
        // The labels stay in DWMLAB.DAT: their commands stay at hand.
        MailLabelsQueued();
    }
}

}  // namespace print
