#include "stormctl/Commands.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "platform/posix/BoundedFile.h"
#include "stormctl/FileDecoder.h"
#include "stormctl/InputError.h"
#include "stormctl/JsonDecoder.h"
#include "stormctl/JsonEncoder.h"
#include "stormctl/JsonFormat.h"
#include "stormctl/OutputFile.h"
#include "stormctl/ProfilePart.h"
#include "stormctl/SummaryPrinter.h"
#include "stormctl/TransferSession.h"
#include "stormctl/UploadCheck.h"
#include "stormctl/VerifyCommand.h"
#include "suite/StoreHistory.h"

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationFile;

constexpr std::string_view StandardInput = "-";
constexpr std::size_t FileReadLimit = ConfigurationFile::ReadLimit;
constexpr std::size_t JsonReadLimit = json_format::MaxTextSize;

[[noreturn]] void fail(const std::string& file, const std::string& fault) {
    throw InputError(file + ": " + fault);
}

std::vector<std::uint8_t> readFile(const std::string& file, std::size_t limit = FileReadLimit) {
    auto read = platform::BoundedFile::read(file, limit);
    if (!read.ok()) fail(file, std::string(platform::BoundedFile::describe(read.fault)));
    return std::move(read.bytes);
}

Document decodeFile(const std::string& file, std::span<const std::uint8_t> bytes,
                    std::optional<DocumentKind> as) {
    auto decoded = FileDecoder::decode(bytes, as);
    if (!decoded.document) fail(file, decoded.fault);
    return std::move(*decoded.document);
}

std::string readJsonText(const std::string& json, std::istream& input) {
    if (json == StandardInput) {
        std::string text;
        char chunk[65536];
        while (input.read(chunk, sizeof chunk) || input.gcount() > 0) {
            text.append(chunk, static_cast<std::size_t>(input.gcount()));
            if (text.size() > JsonReadLimit) fail(json, "input too large for a dump");
        }
        return text;
    }
    const auto bytes = readFile(json, JsonReadLimit);
    return {bytes.begin(), bytes.end()};
}

JsonDecoder::Decoded decodeJson(const std::string& name, const std::string& text) {
    try {
        return JsonDecoder::fromText(text);
    } catch (const InputError& error) {
        fail(name, error.what());
    }
}

}  // namespace

void Commands::show(const std::string& file, std::optional<DocumentKind> as, std::ostream& out) {
    const auto bytes = readFile(file);
    const Document document = decodeFile(file, bytes, as);
    SummaryPrinter(out).print(document, bytes.size() - document.formatSize());
}

void Commands::dump(const std::string& file, std::optional<DocumentKind> as, std::ostream& out) {
    const auto bytes = readFile(file);
    const Document document = decodeFile(file, bytes, as).normalized();
    const auto residue = Residue::between(bytes, document.serialize());
    out << JsonEncoder::encode(document, residue).dump(2) << '\n';
}

void Commands::build(const std::string& json, const OutputFile& output, std::istream& input) {
    output.check("the file");
    const std::string name = json == StandardInput ? "standard input" : json;
    const auto decoded = decodeJson(name, readJsonText(json, input));
    auto bytes = decoded.document.serialize();
    decoded.residue.applyTo(bytes);
    // The residue must only restore what the fields cannot say, never override a field.
    const auto reread = FileDecoder::decode(bytes, decoded.document.kind);
    if (!reread.document || reread.document->normalized() != decoded.document) {
        fail(name, "residue conflicts with edited fields");
    }
    output.write(bytes, "the file");
}

void Commands::upload(const std::string& file, std::optional<DocumentKind> as, int profile,
                      std::ostream& progress, const CommandDeadline& deadline,
                      std::ostream* verification) {
    const Document document = decodeFile(file, readFile(file), as);
    if (document.kind == DocumentKind::Macro) fail(file, "a macro file holds no profile to upload");
    if (profile < 1 || profile > 5)
        fail(file, "profile " + std::to_string(profile) + " is out of range 1..5");
    const auto part =
        ProfilePart::of(document.configuration, static_cast<std::size_t>(profile - 1));
    if (auto fault = UploadCheck::firstFault(part, profile); !fault.empty()) fail(file, fault);
    TransferSession session(progress, deadline);
    if (auto fault = session.connect(); !fault.empty()) throw InputError(fault);
    if (auto fault = session.upload(part, static_cast<std::size_t>(profile - 1)); !fault.empty()) {
        throw InputError("upload of profile " + std::to_string(profile) + " failed: " + fault);
    }
    if (verification != nullptr)
        VerifyCommand::afterUpload(session, static_cast<std::size_t>(profile - 1), *verification);
}

void Commands::readback(const OutputFile& output, std::ostream& progress,
                        const CommandDeadline& deadline) {
    output.check("the read-back");
    TransferSession session(progress, deadline);
    if (auto fault = session.connect(); !fault.empty()) throw InputError(fault);
    if (auto fault = session.readBack(); !fault.empty())
        throw InputError("read-back failed: " + fault);
    const auto bytes = ConfigurationFile::serialize(
        stormcrest::core::ConfigurationMapper::storeImage(session.model()));
    suite::StoreHistory::keepWhenStore(output.path(), bytes,
                                       stormcrest::core::StoreChange::ReadBack);
    output.write(bytes, "the read-back");
}

}  // namespace stormctl
