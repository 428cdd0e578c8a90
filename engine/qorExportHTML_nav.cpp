// The HTML export: the navigation page and the frameset around the documents.
#include "engine/qorExportHTML.h"

#include "foundation/qorRes.h"

namespace {

// Text inside a quoted script string: quotes, backslashes, line ends and "<" escaped, so
// nothing ends the string or the script.
QString JsString(const QString& text) {
    // Backslashes and both kinds of quote get a backslash before them. "<" becomes \x3C, so
    // "</script>" cannot close the script. Other control characters become \x and two lower-case
    // hex digits; a line feed becomes \x0a.
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'"' || u == u'\'')
            out += u'\\', out += c;
        else if (u == u'<')
            out += QLatin1String("\\x3C");
        else if (u < 32)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString NavButton(const QString& name, const QString& text, const QString& click) {
    // Only the caption is escaped. The name and the click script are fixed strings from this file.
    return QStringLiteral("<td width=\"60\"><input type=\"button\" class=\"nav\" name=\"%1\" value=\"%2\" "
                          "onclick=\"%3\"></td>")
        .arg(name, qorHTMLEscape(text), click);
}

// Captions come from the resource strings by key name.
QString Res(const char* key) {
    return qorResources()->Get(QLatin1String(key));
}

} // namespace

QString TqorHTMLExport::NavigatorReportName() const {
    // The first occurrence of ReportPath is removed before encoding. For example, ReportPath
    // "/srv/r/" and "/srv/r/My Report.qo3" give "My%20Report%2Eqo3".
    QString name = Report ? Report->FileName : QString();
    if (!ReportPath.isEmpty()) {
        const qsizetype at = name.indexOf(ReportPath, 0, Qt::CaseSensitive);
        if (at >= 0) name.remove(at, ReportPath.size());
    }
    return HTMLCodeStr(name);
}

void TqorHTMLExport::WriteNavigator() {
    // With PicsInSameFolder, the script puts a prefix before page file names. The prefix is the
    // file's name with its extension replaced by ".", so "report.html" gives "report." and pages
    // "report.1.html" and so on.
    const QString prefix =
        PicsInSameFolder ? qorChangeFileExt(qorExtractFileName(FileName), QStringLiteral(".")) : QString();
    // With templates on, the event's text is written unchanged. If no handler is assigned, the
    // navigation file is left empty.
    if (UseTemplates) {
        if (OnGetNavTemplate.Assigned()) {
            QString text;
            // FCurrentPage is handed over as the total number of pages.
            OnGetNavTemplate(NavigatorReportName(), Multipage, PicsInSameFolder, prefix, FCurrentPage, text);
            WriteExp(text);
        }
        return;
    }
    // Without RefreshLink, the frameset reloads from "result?report=" followed by the encoded
    // report name and the multipage flag.
    const QString refresh = RefreshLink.isEmpty()
                                ? QStringLiteral("parent.location = \"result?report=\" + frRepName + "
                                                 "\"&multipage=\" + frMultipage;")
                                : QStringLiteral("parent.location = \"%1\";").arg(JsString(RefreshLink));
    // Without PrintLink, the button prints the document frame in place.
    const QString print = PrintLink.isEmpty()
                              ? QStringLiteral("parent.mainFrame.focus(); parent.mainFrame.print();")
                              : QStringLiteral("parent.location = \"%1\";").arg(JsString(PrintLink));
    QStringList page;
    // The script keeps the current page in the frameset's frCurPage. DoPage accepts only pages
    // from 1 to frPgCnt that differ from the current one; it loads either page N's file or
    // main.html at anchor PageN. Any other entry puts the current page back in the edit box.
    // UpdateNav disables First/Prev on page 1 and Next/Last on the last page.
    page << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">")
         << QStringLiteral(
                "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">") +
                GeneratorMeta() + QStringLiteral("<title></title><style type=\"text/css\"><!--")
         << QStringLiteral(
                "body { font-family: Tahoma; font-size: 8px; font-weight: bold; font-style: normal; "
                "text-align: center; vertical-align: middle; }")
         << QStringLiteral("input {text-align: center}")
         << QStringLiteral(
                ".nav { font : 9pt Tahoma; color : #283e66; font-weight : bold; text-decoration : none;}")
         << QStringLiteral("--></style><script language=\"javascript\" type=\"text/javascript\"><!--")
         << QStringLiteral("  var frPgCnt = %1;").arg(FCurrentPage)
         << QStringLiteral("  var frRepName = \"%1\";").arg(NavigatorReportName())
         << QStringLiteral("  var frMultipage = %1;").arg(Multipage ? 1 : 0)
         << QStringLiteral("  var frPrefix = \"%1\";").arg(JsString(prefix))
         << QStringLiteral("  function DoPage(PgN) {")
         << QStringLiteral("    if ((PgN > 0) && (PgN <= frPgCnt) && (PgN != parent.frCurPage)) {")
         << QStringLiteral(
                "      if (frMultipage > 0) parent.mainFrame.location = frPrefix + PgN + \".html\";")
         << QStringLiteral("      else parent.mainFrame.location = frPrefix + \"main.html#PageN\" + PgN;")
         << QStringLiteral("      UpdateNav(PgN);")
         << QStringLiteral("    } else document.PgForm.PgEdit.value = parent.frCurPage;")
         << QStringLiteral("  }") << QStringLiteral("  function UpdateNav(PgN) {")
         << QStringLiteral("    parent.frCurPage = PgN;")
         << QStringLiteral("    document.PgForm.PgEdit.value = PgN;")
         << QStringLiteral(
                "    document.PgForm.bFirst.disabled = document.PgForm.bPrev.disabled = (PgN == 1);")
         << QStringLiteral(
                "    document.PgForm.bNext.disabled = document.PgForm.bLast.disabled = (PgN == frPgCnt);")
         << QStringLiteral("  }") << QStringLiteral("  function RefreshRep() { %1 }").arg(refresh)
         << QStringLiteral("  function PrintRep() { %1 }").arg(print) << QStringLiteral("--></script></head>")
         << QStringLiteral("<body bgcolor=\"#DDDDDD\" text=\"#000000\" leftmargin=\"0\" topmargin=\"4\" "
                           "onload=\"UpdateNav(parent.frCurPage)\">")
         << QStringLiteral(
                "<form name=\"PgForm\" onsubmit=\"DoPage(document.PgForm.PgEdit.value); return false;\">")
         << QStringLiteral(
                "<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\" align=\"left\" width=\"100%\"><tr>")
         << NavButton(QStringLiteral("bFirst"), Res("HTMLNavFirst"), QStringLiteral("DoPage(1)"))
         << NavButton(QStringLiteral("bPrev"), Res("HTMLNavPrev"),
                      QStringLiteral("DoPage(Math.max(parent.frCurPage - 1, 1))"))
         << QStringLiteral("<td width=\"100\"><input type=\"text\" class=\"nav\" name=\"PgEdit\" size=\"4\" "
                           "value=\"parent.frCurPage\"></td>")
         << NavButton(QStringLiteral("bNext"), Res("HTMLNavNext"),
                      QStringLiteral("DoPage(parent.frCurPage + 1)"))
         << NavButton(QStringLiteral("bLast"), Res("HTMLNavLast"), QStringLiteral("DoPage(frPgCnt)"))
         << QStringLiteral("<td width=\"20\">&nbsp;</td>");
    // The Refresh and Print buttons appear only with Server set.
    if (Server)
        page << NavButton(QStringLiteral("bRefresh"), Res("HTMLNavRefresh"), QStringLiteral("RefreshRep()"))
             << NavButton(QStringLiteral("bPrint"), Res("HTMLNavPrint"), QStringLiteral("PrintRep()"));
    // The total is written by the script from frPgCnt, so it always matches the count that DoPage
    // checks against.
    page << QStringLiteral("<td align=\"right\">%1: <script language=\"javascript\" type=\"text/javascript\">"
                           "document.write(frPgCnt);</script></td>")
                .arg(qorHTMLEscape(Res("HTMLNavTotal")))
         << QStringLiteral("<td width=\"10\">&nbsp;</td>")
         << QStringLiteral("</tr></table></form></body></html>");
    for (const QString& line : page)
        WriteExpLn(line);
}

void TqorHTMLExport::WriteFrameset() {
    // The folder is written with forward slashes and becomes the prefix of both frame sources.
    const QString folder = qorReverseSlash(GetFrameFolder());
    const QString title = Title();
    // With templates on, only the event's text is written, and the file stays empty when no
    // handler is assigned.
    if (UseTemplates) {
        if (OnGetMainTemplate.Assigned()) {
            QString text;
            OnGetMainTemplate(title, folder, Multipage, text);
            WriteExp(text);
        }
        return;
    }
    const QString reference = qorHTMLEscape(folder);
    // The frameset defines frCurPage, starting at 1, which the navigation script reads and sets
    // through parent. The navigation frame is 32 pixels high; the document frame opens at page 1,
    // as "1.html" or "main.html".
    for (const QString& line :
         {QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                         "\"http://www.w3.org/TR/html4/frameset.dtd\">"),
          QStringLiteral("<html><head>"), QStringLiteral("<title>%1</title>").arg(qorHTMLEscape(title)),
          QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
          QStringLiteral(
              "<script language=\"javascript\" type=\"text/javascript\"> var frCurPage = 1;</script></head>"),
          QStringLiteral("<frameset rows=\"32,*\" cols=\"*\">"),
          QStringLiteral("<frame name=\"topFrame\" src=\"%1nav.html\" noresize scrolling=\"no\">")
              .arg(reference),
          QStringLiteral("<frame name=\"mainFrame\" src=\"%1%2\">")
              .arg(reference, Multipage ? QStringLiteral("1.html") : QStringLiteral("main.html")),
          QStringLiteral("</frameset>"), QStringLiteral("</html>")})
        WriteExpLn(line);
}
