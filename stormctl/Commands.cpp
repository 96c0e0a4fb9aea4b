#include "stormctl/Commands.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"
#include "platform/posix/ReplacementCheck.h"
#include "stormctl/FileDecoder.h"
#include "stormctl/InputError.h"
#include "stormctl/JsonDecoder.h"
#include "stormctl/JsonEncoder.h"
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
// Build takes any dump of any file dump reads. Dump writes under 64 bytes of JSON per byte of the
// file: a residue run costs under 60 with its offset and indentation and spans at least two bytes
// (its own and the equal one before the next run), a macro event's object under 70 for its two
// bytes, a name or path of control characters six per two-byte unit.
constexpr std::size_t DumpBytesPerFileByte = 64;
constexpr std::size_t JsonReadLimit = DumpBytesPerFileByte * FileReadLimit;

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

// nlohmann's messages start with an exception tag such as "[json.exception.parse_error.101] ".
std::string withoutTag(const std::string& message) {
    const auto end = message.find("] ");
    return end == std::string::npos ? message : message.substr(end + 2);
}

JsonDecoder::Decoded decodeJson(const std::string& name, const std::string& text) {
    try {
        return JsonDecoder::decode(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors and numbers out of range alike.
        fail(name, "malformed JSON: " + withoutTag(error.what()));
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

void Commands::build(const std::string& json, const std::string& output, std::istream& input) {
    const std::string name = json == StandardInput ? "standard input" : json;
    const auto decoded = decodeJson(name, readJsonText(json, input));
    auto bytes = decoded.document.serialize();
    decoded.residue.applyTo(bytes);
    // The residue must only restore what the fields cannot say, never override a field.
    const auto reread = FileDecoder::decode(bytes, decoded.document.kind);
    if (!reread.document || reread.document->normalized() != decoded.document) {
        fail(name, "residue conflicts with edited fields");
    }
    if (!platform::AtomicFile::replace(output, bytes)) fail(output, "cannot write file");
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

void Commands::readback(const std::string& output, std::ostream& progress,
                        const CommandDeadline& deadline) {
    const auto target = platform::ReplacementCheck::check(output);
    if (target != platform::ReplacementCheck::Fault::None) {
        fail(output, "cannot write the read-back here: " +
                         std::string(platform::ReplacementCheck::describe(target)));
    }
    TransferSession session(progress, deadline);
    if (auto fault = session.connect(); !fault.empty()) throw InputError(fault);
    if (auto fault = session.readBack(); !fault.empty())
        throw InputError("read-back failed: " + fault);
    const auto bytes = ConfigurationFile::serialize(
        stormcrest::core::ConfigurationMapper::storeImage(session.model()));
    suite::StoreHistory::keepWhenStore(output, bytes, stormcrest::core::StoreChange::ReadBack);
    if (!platform::AtomicFile::replace(output, bytes)) fail(output, "cannot write file");
}

}  // namespace stormctl
