#include "stormctl/CommandLineServices.h"

#include "hidlink/Hidlink.h"
#include "rawtap/Rawtap.h"

namespace stormctl {

void CommandLineServices::send(stormcrest::core::HidCollection collection,
                               const stormcrest::core::CommandReport& report) {
    SetKbdFeatures(collection.usagePage, collection.usage, report.bytes.data());
}

void CommandLineServices::startInputWatch() {
    InitDLL(client_);
}

}  // namespace stormctl
