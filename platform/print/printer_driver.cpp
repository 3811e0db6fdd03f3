#include "platform/print/printer_driver.h"

#include "platform/print/recording/recording_printer.h"

namespace printing {
namespace {

std::unique_ptr<PrinterDriver>& Installed() {
    static std::unique_ptr<PrinterDriver> driver;
    return driver;
}

PrinterDriver& BuiltIn() {
    static RecordingPrinterDriver driver;
    return driver;
}

}  // namespace

PrinterDriver& CurrentPrinterDriver() { return Installed() ? *Installed() : BuiltIn(); }

std::unique_ptr<PrinterDriver> InstallPrinterDriver(std::unique_ptr<PrinterDriver> driver) {
    std::unique_ptr<PrinterDriver> previous = std::move(Installed());
    Installed() = std::move(driver);
    return previous;
}

}  // namespace printing
