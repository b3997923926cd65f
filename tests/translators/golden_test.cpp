// Golden cases: one folder per case under golden/, holding the source
// (input.prg, input.pas or input.lsp; a file "header" turns on header mode)
// and expected.txt: the generated text, the dialogs shown, the error flag
// and, for plain dBase programs, what the program does when it runs.
// refresh-golden.sh rewrites the expected files; review their diff.
#include <support/translatorharness.h>

#include <support/programcopy.h>

#include <translators/interpreterbase.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kGoldenDir = QStringLiteral(KESTROM_SOURCE_DIR "/tests/translators/golden");

struct GoldenCase
{
    std::string name;
};

void PrintTo(const GoldenCase &c, std::ostream *os) { *os << c.name; }

std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> cases;
    for (const QString &d : QDir(kGoldenDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        cases.push_back({d.toStdString()});
    return cases;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Golden : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(Golden, TranslationMatchesExpected)
{
    const QString dir = kGoldenDir + QLatin1Char('/') + QString::fromStdString(GetParam().name);
    Language language = Language::DBase;
    QString input;
    for (const auto &[file, lang] : {std::pair{"input.prg", Language::DBase}, std::pair{"input.pas", Language::Pascal},
                                     std::pair{"input.lsp", Language::Lisp}}) {
        if (QFile::exists(dir + QLatin1Char('/') + QLatin1String(file))) {
            input = dir + QLatin1Char('/') + QLatin1String(file);
            language = lang;
        }
    }
    ASSERT_FALSE(input.isEmpty()) << "no input file in " << dir.toStdString();
    if (language == Language::DBase && QFile::exists(dir + QStringLiteral("/header")))
        language = Language::DBaseHeader;

    const Translation t = translate(language, decodeSourceText(readAll(input)));
    QString actual = describe(t);
    if (language == Language::DBase && !t.haveErrors)
        actual += QStringLiteral("--- run ---\n") + recordedCalls(t.text);

    const QString expectedPath = dir + QStringLiteral("/expected.txt");
    if (qEnvironmentVariableIsSet("KESTROM_REFRESH_GOLDEN")) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    EXPECT_EQ(utf8Text(readAll(expectedPath)), actual);
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(goldenCases()),
                         [](const auto &info) { return info.param.name; });

} // namespace
