#pragma once

#include "reports/rtf_document.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelbor::reports {

// A data set of a template ("a", "b", …): its columns and rows. A set with
// a master follows it: inside the master's scan block only the rows whose
// key fields equal those of the master's current row are scanned.
struct RtfDataSet {
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
    QString master;
    QStringList keys;
};

struct RtfTemplateData {
    QList<RtfDataSet> dataSets;
    QMap<QString, QString> variables;  // "Firma", "DataRap", … (letter case ignored)
};

struct RtfFilled {
    RtfTokens tokens;
    QStringList problems;  // markers that name nothing, blocks that cannot repeat
};

// Fills an RTF template. Markers are text between two backslashes, found
// in the visible text even where formatting runs split them:
// "\Scan(a)\" … "\endscan\" repeats what stands between for every row of
// set a (blocks nest); "\a:Pole\" is the field's value in the current row
// of a (outside a block, its first row); "\fnum(a:Pole)\" the same as an
// amount ("1 234,50"); "\Firma\" a variable. Logical values are written
// "True" and "False". Values are text of the document, escaped when it is
// written. A marker that names nothing is kept as it stands and reported.
RtfFilled fillRtfTemplate(const RtfTokens& tokens, const RtfTemplateData& data);

}  // namespace zelbor::reports
