/*
 * Reads back cell texts, fill colours and font colours from an xlsx file by running unzip to
 * extract one member at a time and parsing it with QXmlStreamReader. readSheet works in a fixed
 * order: the workbook gives the named sheet's position, the shared-string table gives cell texts,
 * and the styles give the colour lookups. It then walks that sheet's cells and resolves each value
 * and style index through those tables. When any member cannot be extracted, its parse sees empty
 * input and its table stays empty, and an unknown sheet name ends the read with an empty map.
 */
#pragma once
// Reads back what an export wrote: the cells of the first worksheet of an xlsx file, with their
// texts and fill colours, through unzip.
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QXmlStreamReader>

#include <optional>
#include <vector>

namespace testxlsx {

// One cell as read back: text is the shared string for a cell of type "s" and the raw <v> text
// otherwise; fill and fontColor stay unset for style 0 or when an id falls outside the tables.
struct Cell {
    QString text;
    std::optional<QString> fill;   // the fill's RGB as the file holds it, e.g. "FF0000FF" (ARGB)
    std::optional<QString> fontColor;   // the font's RGB where the cell's font has a colour
};

// True when an unzip executable is on the search path; without it every member comes back empty
// and readSheet returns an empty map.
inline bool haveUnzip() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

// Extracts one archive member to standard output with "unzip -p" and returns its bytes, or an
// empty array when the member is missing or the archive is unreadable.
inline QByteArray member(const QString& zip, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, name});
    // waitForFinished is false when the process could not start or ran past 30 seconds; a non-zero
    // exit code covers a member that is not in the archive.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

// Cells by reference ("A1", "L2") of the sheet named sheetName (its file is found through the
// workbook); empty when the file cannot be read.
inline QMap<QString, Cell> readSheet(const QString& path, const QString& sheetName = QStringLiteral("Sheet1"))
{
    QMap<QString, Cell> out;
    // Which worksheet file holds the named sheet: libxlsxwriter writes sheetN in workbook order.
    int sheetIndex = 0, found = -1;
    {
        // sheetIndex counts <sheet> elements from 1, so a match on the third one gives found = 3
        // and the cells are read from sheet3.xml; if two sheets share the name, the later one
        // wins.
        QXmlStreamReader x(member(path, QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
                ++sheetIndex;
                if (x.attributes().value(QLatin1String("name")) == sheetName) found = sheetIndex;
            }
    }
    // Returns before any other member is extracted when the name is absent or the workbook could
    // not be read.
    if (found < 0) return out;

    // Indexed by the order of <si> entries, which is the number a cell of type "s" holds; the text
    // runs of one entry are joined, so <t>ab</t> and <t>c</t> give "abc".
    std::vector<QString> strings;
    {
        QXmlStreamReader x(member(path, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("t") && inSi) {
                current += x.readElementText();
            } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("si")) {
                // Pushed at the closing </si>, so an entry without any <t> still takes its slot as
                // an empty string and later indexes stay aligned.
                strings.push_back(current);
                inSi = false;
            }
        }
    }

    // styles: cellXfs index -> fillId -> fill colour, and -> fontId -> font colour
    std::vector<std::optional<QString>> fills, fonts;
    // xfFill and xfFont are filled together, one entry per <xf> of cellXfs, so both always have
    // the same length and a cell's s attribute indexes either.
    std::vector<int> xfFill, xfFont;
    {
        QXmlStreamReader x(member(path, QStringLiteral("xl/styles.xml")));
        // The flags limit matches to the fonts, fills and cellXfs lists, so font, fill and xf
        // elements elsewhere in the styles do not shift the indexes.
        bool inFills = false, inXfs = false, inFonts = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (x.name() == QLatin1String("fills")) inFills = true;
                else if (x.name() == QLatin1String("fonts")) inFonts = true;
                else if (x.name() == QLatin1String("cellXfs")) inXfs = true;
                else if (inFonts && x.name() == QLatin1String("font")) fonts.emplace_back();
                else if (inFonts && x.name() == QLatin1String("color") && !fonts.empty() &&
                         x.attributes().hasAttribute(QLatin1String("rgb")))
                    fonts.back() = x.attributes().value(QLatin1String("rgb")).toString();
                else if (inFills && x.name() == QLatin1String("fill")) fills.emplace_back();
                else if (inFills && x.name() == QLatin1String("fgColor") && !fills.empty())
                    fills.back() = x.attributes().value(QLatin1String("rgb")).toString();
                else if (inXfs && x.name() == QLatin1String("xf")) {
                    // A missing fillId or fontId reads as 0 through toInt.
                    xfFill.push_back(x.attributes().value(QLatin1String("fillId")).toInt());
                    xfFont.push_back(x.attributes().value(QLatin1String("fontId")).toInt());
                }
            } else if (t == QXmlStreamReader::EndElement) {
                if (x.name() == QLatin1String("fills")) inFills = false;
                else if (x.name() == QLatin1String("fonts")) inFonts = false;
                else if (x.name() == QLatin1String("cellXfs")) inXfs = false;
            }
        }
    }

    // Reads the worksheet found through the workbook; the shared strings and styles above must
    // already be parsed.
    QXmlStreamReader x(member(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(found)));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("c")) continue;
        const QString ref = x.attributes().value(QLatin1String("r")).toString();
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        // A cell without an s attribute reads as style 0.
        const int style = x.attributes().value(QLatin1String("s")).toInt();
        Cell cell;
        // Style 0 is skipped entirely, so cells in the default format report no fill or font
        // colour even when xf 0 names one.
        if (style > 0 && style < int(xfFill.size())) {
            const int f = xfFill[size_t(style)];
            // Example: s="3" with xfFill[3] = 2 sets fill to fills[2]; a fill whose fgColor has no
            // rgb attribute holds an empty string rather than no value.
            if (f >= 0 && f < int(fills.size())) cell.fill = fills[size_t(f)];
            const int ft = xfFont[size_t(style)];
            if (ft >= 0 && ft < int(fonts.size())) cell.fontColor = fonts[size_t(ft)];
        }
        // Consumes the cell's children up to its own </c>, so the outer loop resumes after this
        // cell; only <v> is read, which leaves the text empty for a cell that has no <v>.
        while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("v")) {
                const QString v = x.readElementText();
                // A shared-string index at or past the end of the table falls back to the raw
                // index text.
                cell.text = type == QLatin1String("s") && v.toInt() < int(strings.size()) ? strings[size_t(v.toInt())] : v;
            }
        }
        out.insert(ref, cell);
    }
    return out;
}

}  // namespace testxlsx
