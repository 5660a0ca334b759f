// libFuzzer target for the RTF reader and the template filler: any bytes
// must either read or be refused with an Error; a document read must write
// and read back to the same pieces, and fill without crashing.

#include "common/error.h"
#include "reports/rtf_document.h"
#include "reports/rtf_template.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zelbor::reports;
    static const RtfTemplateData templateData = [] {
        RtfTemplateData d;
        d.dataSets = {{QStringLiteral("a"), {QStringLiteral("Nazwa"), QStringLiteral("Kwota")},
                          {{QStringLiteral("{x}\\"), 1.5}, {QString(), QVariant()}}, {}, {}},
            {QStringLiteral("b"), {QStringLiteral("Nazwa")}, {{QStringLiteral("y")}}, QStringLiteral("a"),
                {QStringLiteral("Nazwa")}}};
        d.variables = {{QStringLiteral("Firma"), QStringLiteral("Żak & s-ka")}};
        return d;
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const RtfTokens tokens = readRtf(bytes);
        if (readRtf(writeRtf(tokens)) != tokens)
            std::abort();  // the writer lost or changed something
        const RtfFilled filled = fillRtfTemplate(tokens, templateData);
        readRtf(writeRtf(filled.tokens));
    } catch (const zelbor::Error&) {
        // a refusal is a right answer to bytes that are no document
    }
    return 0;
}
