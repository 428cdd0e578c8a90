// The HTML export: the document of a grid of pages (head, styles, the table and its cells) and
// the text rules of HTML.
#include "engine/qorExportHTML.h"

#include "engine/qorExportMatrix.h"
#include "foundation/qorUtils.h"
#include "platform/Formatting.h"
#include "platform/Geometry.h"
#include "report/qorProgress.h"

namespace {

// The text of a cell: without its last line break, trimmed of blanks and control characters.
QString CellContent(const TqorWideStrings& memo) {
    // Only one final line break is removed: "\r\n", "\n" or "\r". Any code point up to 32 is then
    // trimmed from both ends. For example, " a\r\n\r\n" becomes " a\r\n" and then "a".
    QString text = memo.Text();
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].unicode() <= 32)
        ++start;
    while (end > start && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}

// A link a page may carry: anything but script addresses.
bool IsSafeLink(const QString& url) {
    QString scheme;
    for (const QChar c : url) {
        // Spaces and control characters are dropped, so a link such as "java\tscript:..." still
        // yields the scheme "javascript".
        if (c.unicode() <= 32) continue; // browsers skip these inside a scheme
        if (c == u':') break;
        scheme += c.toLower();
        // A scheme longer than 10 characters cannot be either refused name, so the scan stops at
        // 11 characters. A URL without ':' is judged on its first characters in the same way.
        if (scheme.size() > 10) break;
    }
    return scheme != QLatin1String("javascript") && scheme != QLatin1String("vbscript");
}

// A font name as CSS may take it without quotes: only characters a family name has.
QString CssFontFamily(const QString& name) {
    QString family;
    for (const QChar c : name)
        if (c.unicode() >= 32 && !QStringView(u";{}<>\"'\\").contains(c)) family += c;
    return family;
}

// Positions and sizes are rounded to whole pixels by qorRoundPixel.
QString Px(long double value) {
    return QString::number(qorRoundPixel(value));
}

// Any value other than right, center and block falls through to "Left".
const char* HAlignName(TqorHAlign align) {
    switch (align) {
    case haRight:
        return "Right";
    case haCenter:
        return "Center";
    case haBlock:
        return "Justify";
    case haLeft:
        break;
    }
    return "Left";
}

// Any value other than bottom and center falls through to "Top".
const char* VAlignName(TqorVAlign align) {
    switch (align) {
    case vaBottom:
        return "Bottom";
    case vaCenter:
        return "Middle";
    case vaTop:
        break;
    }
    return "Top";
}

// These tags are matched case-insensitively but written as listed here, in lower case.
const QLatin1StringView RendererTags[] = {
    QLatin1StringView("<b>"),     QLatin1StringView("</b>"),     QLatin1StringView("<i>"),
    QLatin1StringView("</i>"),    QLatin1StringView("<u>"),      QLatin1StringView("</u>"),
    QLatin1StringView("<sub>"),   QLatin1StringView("</sub>"),   QLatin1StringView("<sup>"),
    QLatin1StringView("</sup>"),  QLatin1StringView("<strike>"), QLatin1StringView("</strike>"),
    QLatin1StringView("</font>"),
};
const QLatin1StringView FontColorTag("<font color=");

// The cells one page's table may hold, empty ones and objects: some 80 MB of HTML. A page whose
// objects lie at so many different places that its table would hold more is refused rather
// than written as gigabytes.
constexpr qint64 MaxTableCells = qint64(1) << 24;

// Whether grid row y closes page `passed` of the pages stacked in the grid; a row closes one
// page at most.
bool ClosesPage(const TqorIEMatrix& grid, int y, int passed) {
    // The rounded bottom edge of row y is compared with the rounded break position of page
    // `passed`. The bounds check keeps `passed` inside GetPageBreak's range once every page has
    // been closed.
    return passed < grid.GetPagesCount() &&
           qorRoundPixel(grid.GetYPosById(y + 1)) >= qorRoundPixel(grid.GetPageBreak(passed));
}

// The first of the grid's pages (from 0) whose table would hold more than MaxTableCells cells;
// -1 for none. A row holds its empty cells and the objects that begin in it.
int OversizedPage(const TqorIEMatrix& grid) {
    // Height and Width count grid lines, so there is one fewer row and one fewer column than
    // lines.
    const int rows = grid.Height() - 1, columns = std::max(grid.Width() - 1, 0);
    if (rows <= 0) return -1;
    // This is a difference array. An area adds its width dx at its first row and subtracts it at
    // the row after its last, so a running sum gives the columns that objects cover in each row.
    // For example, an area at y 2 with dx 3 and dy 2 covers 3 columns in rows 2 and 3.
    std::vector<qint64> taken(static_cast<size_t>(rows) + 1, 0), begun(rows, 0);
    for (const TqorIEMArea& area : grid.Areas()) {
        taken[area.y] += area.dx;
        taken[area.y + area.dy] -= area.dx;
        ++begun[area.y];
    }
    qint64 covered = 0, cells = 0;
    int passed = 0;
    for (int y = 0; y < rows; ++y) {
        covered += taken[y];
        // A row writes one empty cell for each uncovered column, plus one cell for each object
        // that begins in it. For example, 10 columns, 3 covered and 1 object begun give 8 cells.
        cells += columns - covered + begun[y];
        if (cells > MaxTableCells) return passed;
        if (ClosesPage(grid, y, passed)) {
            ++passed;
            // The count restarts for each page, because each page gets a table of its own.
            cells = 0;
        }
    }
    return -1;
}

} // namespace

// Apostrophes and all other characters pass unchanged.
QString qorHTMLEscape(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString qorHTMLFromTaggedText(const QString& text) {
    QString out;
    qsizetype i = 0;
    // The first '>' at or after the place last asked for (-1: none is left). Tags start further
    // on each time, so the text is searched once however many tags stay open.
    qsizetype nextClose = text.indexOf(u'>');
    while (i < text.size()) {
        if (text[i] != u'<') {
            const qsizetype next = text.indexOf(u'<', i);
            const qsizetype end = next < 0 ? text.size() : next;
            out += qorHTMLEscape(text.mid(i, end - i));
            i = end;
            continue;
        }
        // Each renderer tag is tried first. "<font color=" is checked only when none of them
        // matches.
        const QStringView rest = QStringView(text).mid(i);
        bool matched = false;
        for (const QLatin1StringView tag : RendererTags) {
            if (rest.startsWith(tag, Qt::CaseInsensitive)) {
                out += tag;
                i += tag.size();
                matched = true;
                break;
            }
        }
        if (matched) continue;
        if (rest.startsWith(FontColorTag, Qt::CaseInsensitive)) {
            // The '>' found earlier is reused while it still lies beyond "<font color="; otherwise
            // the next one after that point is looked up.
            if (nextClose >= 0 && nextClose < i + FontColorTag.size())
                nextClose = text.indexOf(u'>', i + FontColorTag.size());
            const qsizetype close = nextClose;
            if (close >= 0) {
                // The value lies between "<font color=" and the '>', is trimmed, and loses one
                // pair of surrounding double quotes. For example, `<font color="red">` yields red.
                QString value = text.mid(i + FontColorTag.size(), close - i - FontColorTag.size()).trimmed();
                if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                    value = value.mid(1, value.size() - 2);
                // A value that names no colour: the tag goes, as the renderer drops it.
                try {
                    // The colour is written back in the form HTMLRGBColor gives, always quoted,
                    // whatever form the source used.
                    out += QStringLiteral("<font color=\"%1\">").arg(HTMLRGBColor(StringToAlphaColor(value)));
                } catch (const EConvertError&) {
                }
                i = close + 1;
                continue;
            }
        }
        // A '<' that begins no recognised tag, including "<font color=" with no later '>', is
        // escaped. The scan then resumes after it, so "1 < 2" becomes "1 &lt; 2".
        out += QLatin1String("&lt;");
        ++i;
    }
    return out;
}

QString qorReverseSlash(QString path) {
    return path.replace(u'\\', u'/');
}

QString HTMLCodeStr(const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char byte : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out += QChar(b);
        } else {
            out += u'%';
            out += QChar(hex[b >> 4]);
            out += QChar(hex[b & 15]);
        }
    }
    return out;
}

QString TqorHTMLExport::Title() const {
    // Without a report the title is empty.
    if (!Report) return QString();
    if (!Report->ReportOptions()->Name.isEmpty()) return Report->ReportOptions()->Name;
    // Without a report name, the report's file name is used without its folder and extension.
    return qorChangeFileExt(qorExtractFileName(Report->FileName), QString());
}

// With nothing finished yet, pages count from 1. In Multipage mode the grid holds one page, which
// is the last one finished. Otherwise the recorded number is used, clamped to the last. For
// example, with {3, 4, 7}, stacked page 5 gives 7.
int TqorHTMLExport::PageNumber(int stacked) const {
    if (FPageNumbers.empty()) return stacked + 1;
    if (Multipage) return FPageNumbers.back();
    return FPageNumbers[std::min<size_t>(stacked, FPageNumbers.size() - 1)];
}

void TqorHTMLExport::ExportPage() {
    TqorIEMatrix& grid = *FMatrix;
    // This check runs before anything is written, so a refused page leaves no partial document in
    // the output.
    if (const int oversized = OversizedPage(grid); oversized >= 0)
        throw Exception(QStringLiteral("Page %1 asks for more than %2 cells in its HTML table")
                            .arg(PageNumber(oversized))
                            .arg(MaxTableCells));
    WriteStrings(FHTMLDocumentBegin.get());
    if (Print)
        WriteExpLn(QStringLiteral("<script language=\"javascript\" type=\"text/javascript\"> parent.focus(); "
                                  "parent.print();</script>"));
    WriteExpLn(QStringLiteral("<title>%1</title>").arg(qorHTMLEscape(Title())));
    if (ExportStyles) {
        WriteExpLn(QStringLiteral("<style type=\"text/css\"><!-- "));
        WriteExpLn(QStringLiteral(".page_break {page-break-before: always;}"));
        for (int i = 0; i < grid.GetStylesCount(); ++i)
            WriteStyle(i, *grid.GetStyleById(i));
        WriteExpLn(QStringLiteral("--></style>"));
    }
    WriteExpLn(QStringLiteral("</head>"));
    WriteExpLn(QStringLiteral("<body"));
    // The background picture is saved and referenced only when one exists and pictures are
    // exported.
    if (FBackImageExist && ExportPictures)
        WriteExpLn(QStringLiteral(" background=\"%1\"")
                       .arg(qorHTMLEscape(SavePicture(FBackImage.get(), QStringLiteral("backgrnd")))));
    WriteExpLn(QStringLiteral(" bgcolor=\"#FFFFFF\" text=\"#000000\">"));
    WriteStrings(FHTMLDocumentBody.get());
    // The first page's anchor is written here, and each later one after a page break, as PageN +
    // (passed + 1).
    WriteExpLn(QStringLiteral("<a name=\"PageN1\"></a>"));
    WriteTableHead(false);
    WriteColumnRow();
    // This records whether a "</table>" is still owed, so the table is closed exactly once even
    // when the loop stops early.
    bool tableOpen = true;

    int passed = 0;
    // Row by row, an object's cell goes where its top-left cell is; the rows it spans below
    // that hold nothing of it.
    TqorIEMRowReader rows(grid);
    while (rows.Next()) {
        const int y = rows.Row();
        const long double top = grid.GetYPosById(y), bottom = grid.GetYPosById(y + 1);
        // The row's height in the grid is divided by 1.03 and rounded, with a minimum of 1 px. For
        // example, a row 20.6 high gives 20 px.
        const int height = std::max(qorRoundPixel((bottom - top) / 1.03L), 1);
        const bool closesPage = ClosesPage(grid, y, passed);
        if (closesPage) {
            ++passed;
            if (FProgress) FProgress->Tick();
        }
        WriteExpLn(QStringLiteral("<tr style=\"height:%1px\">").arg(height));
        QString cells;
        for (const TqorIEMRun& run : rows.Runs()) {
            if (run.Index < 0) {
                // Each run of empty grid cells becomes that many empty cells.
                cells += QStringLiteral("<td/>").repeated(run.Length);
                continue;
            }
            TqorIEMObject* obj = grid.GetObjectById(run.Index);
            // A nonzero Counter means this object's cell is already written. Runs of the rows it
            // spans further down then add nothing for it.
            if (obj->Counter != 0) continue;
            cells += CellText(run.Index, obj);
            obj->Counter = 1;
        }
        WriteExpLn(cells);
        WriteExpLn(QStringLiteral("</tr>"));
        if (closesPage) {
            WriteExpLn(QStringLiteral("</table>"));
            tableOpen = false;
            // Height() - 2 is the last row, so no anchor or new table follows the final page.
            if (y < grid.Height() - 2) {
                WriteExpLn(QStringLiteral("<a name=\"PageN%1\"></a>").arg(passed + 1));
                WriteTableHead(true);
                WriteColumnRow();
                tableOpen = true;
            }
        }
        // A cancelled export stops at a row boundary; the open table is still closed below.
        if (FProgress && FProgress->Terminated()) break;
    }
    if (tableOpen) WriteExpLn(QStringLiteral("</table>"));
    WriteStrings(FHTMLDocumentEnd.get());
}

void TqorHTMLExport::WriteTableHead(bool pageBreak) {
    QString head = QStringLiteral("<table");
    // With FixedWidth on, the table width is the grid's extent from Left to MaxWidth, rounded to
    // pixels.
    if (FixedWidth) head += QStringLiteral(" width=\"%1\"").arg(Px(FMatrix->MaxWidth() - FMatrix->Left()));
    if (Centered) head += QLatin1String(" align=\"center\"");
    head += QLatin1String(" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"");
    head += pageBreak ? QLatin1String(" class=\"page_break\">") : QLatin1String(">");
    WriteExpLn(head);
}

void TqorHTMLExport::WriteColumnRow() {
    QString row = QStringLiteral("<tr style=\"height: 1px\">");
    // This row fixes every column's width from the distance between its two grid lines. A grid
    // with fewer than two lines still gets one empty cell, so the row is not empty.
    const int lines = FMatrix->Width();
    for (int x = 0; x + 1 < lines; ++x)
        row += QStringLiteral("<td width=\"%1\"/>")
                   .arg(Px(FMatrix->GetXPosById(x + 1) - FMatrix->GetXPosById(x)));
    if (lines < 2) row += QLatin1String("<td/>");
    row += QLatin1String("</tr>");
    WriteExpLn(row);
}

void TqorHTMLExport::WriteStyle(int index, const TqorIEMStyle& style) {
    const TqorFont& font = *style.Font;
    WriteExpLn(QStringLiteral(".s%1 {").arg(index));
    WriteExpLn(QStringLiteral(" font-family: %1;").arg(CssFontFamily(font.Name())));
    // Font sizes are converted from points to pixels at 96/72, so 12 becomes 16px.
    WriteExpLn(QStringLiteral(" font-size: %1px;").arg(Px(font.Size() * 96.0L / 72)));
    WriteExpLn(QStringLiteral(" color: %1;").arg(HTMLRGBColor(font.Color())));
    if (font.Style().Contains(fsBold)) WriteExpLn(QStringLiteral(" font-weight: bold;"));
    WriteExpLn(font.Style().Contains(fsItalic) ? QStringLiteral(" font-style: italic;")
                                               : QStringLiteral(" font-style: normal;"));
    const bool underline = font.Style().Contains(fsUnderline), strikeOut = font.Style().Contains(fsStrikeOut);
    if (underline || strikeOut)
        WriteExpLn(QStringLiteral(" text-decoration: %1;")
                       .arg(underline && strikeOut ? QStringLiteral("underline line-through")
                            : underline            ? QStringLiteral("underline")
                                                   : QStringLiteral("line-through")));
    // A style colour of 0 is written as a transparent background.
    WriteExpLn(style.Color == 0 ? QStringLiteral(" background-color: transparent;")
                                : QStringLiteral(" background-color: %1;").arg(HTMLRGBColor(style.Color)));
    if (style.ParagraphGap > 0)
        WriteExpLn(QStringLiteral("  text-indent: %1px;")
                       .arg(qorFloatToStr(style.ParagraphGap).replace(u',', u'.')));
    if (!style.FrameTyp.IsEmpty()) {
        WriteExpLn(
            QStringLiteral(" border-color:%1; border-style: solid;").arg(HTMLRGBColor(style.FrameColor)));
        const std::pair<TqorFrameType, const char*> sides[] = {
            {ftLeft, "left"}, {ftRight, "right"}, {ftTop, "top"}, {ftBottom, "bottom"}};
        for (const auto& [side, name] : sides)
            WriteExpLn(QStringLiteral(" border-%1-width: %2px;")
                           .arg(QLatin1String(name),
                                style.FrameTyp.Contains(side) ? Px(style.FrameWidth) : QStringLiteral("0")));
    }
    WriteExpLn(QStringLiteral(" text-align: %1; vertical-align: %2;")
                   .arg(QLatin1String(HAlignName(style.HAlign)), QLatin1String(VAlignName(style.VAlign))));
    WriteExpLn(QStringLiteral("}"));
}

QString TqorHTMLExport::LinkReference(const QString& url) const {
    // Links of the form "@N" point to page N. In Multipage mode "@3" becomes the side folder plus
    // "3.html"; otherwise it becomes "#PageN3". Any other URL passes unchanged.
    if (!url.startsWith(u'@')) return url;
    const QString page = url.mid(1).trimmed();
    if (Multipage) return qorReverseSlash(GetPicsFolderRel() + page + QStringLiteral(".html"));
    return QStringLiteral("#PageN") + page;
}

QString TqorHTMLExport::SavePicture(TBitmap* bitmap, const QString& name) {
    // The picture is written into the side folder or beside the file, and listed in Files. The
    // return value is the same file relative to the documents, with forward slashes.
    const QString file = name + u'.' + GetPicFileExtension(PictureType);
    const QString path = GetPicsFolder() + file;
    SaveGraphicAs(bitmap, path, PictureType);
    AddFile(path);
    return qorReverseSlash(GetPicsFolderRel() + file);
}

QString TqorHTMLExport::CellText(int index, TqorIEMObject* obj) {
    int x = 0, y = 0, dx = 1, dy = 1;
    // The position and span start at one cell at the origin before GetObjectPos fills them.
    FMatrix->GetObjectPos(index, x, y, dx, dy);
    const QString text = CellContent(*obj->Memo());
    QString cell = QStringLiteral("<td");
    if (dx > 1) cell += QStringLiteral(" colspan=\"%1\"").arg(dx);
    if (dy > 1) cell += QStringLiteral(" rowspan=\"%1\"").arg(dy);
    // The class number is the object's StyleIndex, matching the ".sN" rules that WriteStyle
    // writes.
    if (ExportStyles && obj->Style) cell += QStringLiteral(" class=\"s%1\"").arg(obj->StyleIndex);
    // An empty cell gets a 1px font, so its text line cannot make it taller than the row height.
    if (text.isEmpty()) cell += QLatin1String(" style=\"font-size:1px\"");
    cell += u'>';

    // Links with a script scheme are dropped; the object's content is still written, just without
    // a link.
    const bool link = !obj->URL.isEmpty() && IsSafeLink(obj->URL);
    if (link) {
        cell += QStringLiteral("<a href=\"%1\"").arg(qorHTMLEscape(LinkReference(obj->URL)));
        if (!URLTarget.isEmpty()) cell += QStringLiteral(" target=\"%1\"").arg(qorHTMLEscape(URLTarget));
        cell += u'>';
    }
    if (obj->Image() && ExportPictures) {
        // FPicturesCount numbers the pictures img0, img1 and so on across the whole run, so
        // pictures saved on different pages do not share a file name.
        const QString source = SavePicture(obj->Image(), QStringLiteral("img%1").arg(FPicturesCount));
        cell += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"\">")
                    .arg(qorHTMLEscape(source))
                    .arg(obj->Image()->Width())
                    .arg(obj->Image()->Height());
        ++FPicturesCount;
    } else if (obj->IsText) {
        // A text cell with no text still gets a non-breaking space.
        if (text.isEmpty())
            cell += QLatin1String("&nbsp;");
        else
            cell += obj->HTMLTags ? qorHTMLFromTaggedText(text) : qorHTMLEscape(text);
    }
    if (link) cell += QLatin1String("</a>");
    cell += QLatin1String("</td>");
    return cell;
}
