#pragma once
// Constants of the help build: the temporary project, its source document
// and the frame every topic page is written in.
#include <QByteArray>
#include <QString>

namespace helpconst {
QString TARGET_DIRECTORY();
QString PROJECT_SOURCE();
inline const QString PROJECT_NAME = QStringLiteral("A Temporary Project");
inline const QString DEFAULT_TOPIC = QStringLiteral("test.html");
constexpr int GENERATE_DOC = 0;
constexpr int ADD_LINKS_TO_INDEX = 1;
constexpr int USE_TOPLEVEL_PROJECT = 1;
constexpr int DOC_PAGE_BREAKS = 0;
// The head of a page of a document in the given encoding, with more of the
// head (the document's style sheet links) before its body.
QByteArray htmlFileStart(const QByteArray &charset, const QByteArray &moreHead = QByteArray());
// The head of a page of an ISO-8859-1 document.
inline const QString HTML_FILE_START = QStringLiteral(
    "<html>\n<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>\n"
    "<link rel='stylesheet' type='text/css' href='formate.css'>\n<body>");
inline const QString HTML_FILE_STOP = QStringLiteral("</body></html>");
inline const QString css_combobox_style = QStringLiteral("combo_actn");
} // namespace helpconst
