// The shell's open for the about window's links, and the RTF reader of the help notes.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <sys/stat.h>

#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/RichText.h"
#include "platform/ShellOpen.h"

// Stands in for the desktop's handlers: every URL the shell hands on lands here.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Holds the URLs in the order they came, so a test can check both how many were handed on and
    // what they were.
    std::vector<QUrl> opened;
public slots:
    // Qt calls this slot by its name, "handle", so it must stay a slot of a Q_OBJECT class; the
    // moc file included at the end supplies what the lookup needs.
    void handle(const QUrl& url) { opened.push_back(url); }
};

namespace {

// The schemes the refused targets could be taken for are here too, so a URL let through by mistake
// lands in the recorder and starts no program. "c" is for C:\Windows\notepad.exe, whose drive
// letter parses as a scheme.
const char* const kEveryScheme[] = {"http", "https", "mailto", "file", "ftp", "javascript", "smb", "data", "c"};

class ShellOpenTest : public ::testing::Test {
protected:
    // Handlers belong to the process, not to the fixture, so they are set anew for each test's own
    // recorder.
    void SetUp() override
    {
        for (const char* s : kEveryScheme)
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), &recorder, "handle");
    }
    // Runs before the recorder member is destroyed, so no scheme is left registered to an object
    // that has gone.
    void TearDown() override
    {
        for (const char* s : kEveryScheme)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    UrlRecorder recorder;
};

// The target as given to ShellOpen, and the text of the URL the handler must receive for it.
struct AllowedCase {
    const char* target;
    const char* opened;
};

TEST_F(ShellOpenTest, WebPagesAndMailGoToTheDesktop)
{
    const AllowedCase cases[] = {
        {"https://velmar.example.org/", "https://velmar.example.org/"},
        {"http://example.org/page?x=1#top", "http://example.org/page?x=1#top"},
        {"HTTPS://EXAMPLE.ORG/", "https://example.org/"},
        {"   https://example.org/a  ", "https://example.org/a"},
        {"mailto:velmar@example.org", "mailto:velmar@example.org"},
        {"mailto:velmar@example.org?subject=Velmar", "mailto:velmar@example.org?subject=Velmar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Without this the count checked below would include the URLs of the earlier cases.
        recorder.opened.clear();
        EXPECT_EQ(ShellOpen(QString::fromLatin1(c.target)), TShellResult::Opened);
        // An assertion that stops the test, because the next line reads element 0.
        ASSERT_EQ(recorder.opened.size(), 1u);
        EXPECT_EQ(recorder.opened[0].toString(), QString::fromLatin1(c.opened));
    }
}

TEST_F(ShellOpenTest, AnythingElseIsRefusedAndReachesNoHandler)
{
    // Blank targets, paths and commands, other schemes, web addresses without a host or with a
    // blank or line break inside, and mail without a full address. A bare host name is refused as
    // well: no scheme is guessed for it.
    const char* const refused[] = {
        "",
        "   ",
        "file:///etc/passwd",
        "/usr/bin/xterm",
        "xterm -e sh",
        "velmar.example.org",
        "javascript:alert(1)",
        "ftp://example.org/file",
        "smb://host/share",
        "data:text/html,hello",
        "C:\\Windows\\notepad.exe",
        "http://",
        "https:///no-host",
        "https://exa mple.org/",
        "https://example.org/\nrm -rf ~",
        "mailto:",
        "mailto:nobody",
    };
    for (const char* target : refused) {
        SCOPED_TRACE(target);
        // The parsing step and the opening step are checked apart: ShellTarget must give an empty
        // result, and ShellOpen must report the refusal.
        EXPECT_TRUE(ShellTarget(QString::fromLatin1(target)).isEmpty());
        EXPECT_EQ(ShellOpen(QString::fromLatin1(target)), TShellResult::Refused);
    }
    // The recorder is not cleared between targets, so this one check covers the whole list.
    EXPECT_TRUE(recorder.opened.empty());
}

// ---------------------------------------------------------------- RTF

std::unique_ptr<QTextDocument> Read(const char* rtf)
{
    // Handed out through a pointer because a QTextDocument is a QObject and cannot be copied.
    auto doc = std::make_unique<QTextDocument>();
    ReadRichText(*doc, QByteArray(rtf));
    return doc;
}

// The character format of the character at position i of the document.
QTextCharFormat CharAt(QTextDocument& doc, int i)
{
    QTextCursor c(&doc);
    // A cursor's charFormat describes the character before it, hence the 1: for the character at 0
    // the cursor stands at 1.
    c.setPosition(i + 1);
    return c.charFormat();
}

TEST(RichText, ParagraphsAndGroups)
{
    // Three \par give three blocks, not four: the last one ends its paragraph without leaving an
    // empty one behind. The blank after \par only ends the control word, while the one after
    // {three} is text.
    const auto docp = Read("{\\rtf1\\ansi one\\par two\\par\n{three} four\\par}");
    QTextDocument& doc = *docp;
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("one\ntwo\nthree four"));
    EXPECT_EQ(doc.blockCount(), 3);
    // Line breaks of the file are not text; a control word eats one blank.
    const auto joinedp = Read("{\\rtf1 ab\ncd\\b  e}");
    QTextDocument& joined = *joinedp;
    EXPECT_EQ(joined.toPlainText(), QStringLiteral("abcd e"));
}

TEST(RichText, CharacterFormatsSwitchAndGroupsRestoreThem)
{
    // Every blank here only ends a control word, so the text is thirteen letters and a letter's
    // position is its index: a is 0, g is 6, m is 12. The colour table opens with an empty entry,
    // which makes red colour 1 and dark blue colour 2.
    const auto docp = Read(
        "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "a\\b b\\b0 c\\i d\\i0 \\ul e\\ulnone f{\\b\\cf1 g}h\\fs30 i\\fs0 \\f1 j\\cf2 k\\cf0 l"
        "\\plain m}");
    QTextDocument& doc = *docp;
    // The checks below find characters by position, so they mean nothing if the text differs.
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("abcdefghijklm"));
    struct Expect {
        char ch;
        bool bold, italic, underline;
    };
    // h follows the closed group, so it shows that the bold set for g does not outlast the braces.
    const Expect flags[] = {{'a', false, false, false}, {'b', true, false, false}, {'c', false, false, false},
                            {'d', false, true, false},  {'e', false, false, true}, {'f', false, false, false},
                            {'g', true, false, false},  {'h', false, false, false}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(flags[i].ch);
        const QTextCharFormat f = CharAt(doc, i);
        EXPECT_EQ(f.fontWeight() == QFont::Bold, flags[i].bold);
        EXPECT_EQ(f.fontItalic(), flags[i].italic);
        EXPECT_EQ(f.fontUnderline(), flags[i].underline);
    }
    EXPECT_EQ(CharAt(doc, 6).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(CharAt(doc, 7).foreground().style(), Qt::NoBrush) << "the group's colour ends with it";
    // \fs counts half points, so \fs30 is 15 points.
    EXPECT_DOUBLE_EQ(CharAt(doc, 8).fontPointSize(), 15.0);
    EXPECT_EQ(CharAt(doc, 9).fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(CharAt(doc, 10).foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(CharAt(doc, 11).foreground().style(), Qt::NoBrush) << "colour 0 is the document's own";
    EXPECT_EQ(CharAt(doc, 12).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")})
        << "plain goes back to the default font";
}

TEST(RichText, SpecialCharacters)
{
    const auto docp =
        Read("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80 \\u8364?x \\uc2\\u252ab!\\\\\\{\\}\\~\\tab.\\line z}");
    QTextDocument& doc = *docp;
    // The block's own text is compared because toPlainText would turn the no-break space into a
    // blank and the line separator into a line feed.
    const QString expected = QStringLiteral("café € €x ü!\\{}") + QChar(0x00A0) + QStringLiteral("\t.") +
                             QChar(QChar::LineSeparator) + QStringLiteral("z");
    // A line separator reads back as one in the block's text.
    EXPECT_EQ(doc.firstBlock().text(), expected);
}

TEST(RichText, DestinationsThatAreNotTextAreSkipped)
{
    // Groups marked \* may be skipped when unknown, but info, stylesheet, pict and header carry no
    // such mark here, so the reader has to know them. Of the field, the instruction is dropped and
    // the result kept, which gives "shown" before "text".
    const auto docp = Read(
        "{\\rtf1{\\*\\generator Writer 1.0;}{\\info{\\title Secret}{\\author Me}}"
        "{\\stylesheet{\\s0 Normal;}}{\\pict\\pngblip 89504e47}"
        "{\\header page}{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}"
        "{\\*\\unknownthing hidden}text}");
    QTextDocument& doc = *docp;
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("showntext"));
}

TEST(RichText, ParagraphPropertiesApplyToTheirParagraph)
{
    // The second \pard must undo \qc, and the third paragraph sets its own values.
    const auto docp = Read("{\\rtf1\\pard\\qc centred\\par\\pard left\\par\\pard\\qr\\li300\\sa150 right\\par}");
    QTextDocument& doc = *docp;
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const QTextBlockFormat right = doc.findBlockByNumber(2).blockFormat();
    EXPECT_EQ(right.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // RTF measures in twips, 1440 to the inch; at 96 pixels to the inch 15 twips make a pixel, so
    // \li300 is 20 and \sa150 is 10.
    EXPECT_DOUBLE_EQ(right.leftMargin(), 20.0);
    EXPECT_DOUBLE_EQ(right.bottomMargin(), 10.0);
}

TEST(RichText, NotRtfIsPlainTextAndMalformedRtfDoesNotBreak)
{
    // Text without the RTF opening is taken as it stands, line feed included. In the broken inputs
    // after it, surplus closing braces are ignored and the text behind them kept, while a lone
    // backslash or a half-finished \' escape at the end adds nothing.
    EXPECT_EQ(Read("just some notes\nsecond line")->toPlainText(), QStringLiteral("just some notes\nsecond line"));
    EXPECT_EQ(Read("{\\rtf1 unclosed {\\b group")->toPlainText(), QStringLiteral("unclosed group"));
    EXPECT_EQ(Read("{\\rtf1 a}}}}b")->toPlainText(), QStringLiteral("ab"));
    EXPECT_EQ(Read("{\\rtf1 x\\")->toPlainText(), QStringLiteral("x"));
    EXPECT_EQ(Read("{\\rtf1 \\'4")->toPlainText(), QString());
    // A reader that called itself once for each brace could run out of stack at 100,000 levels.
    QByteArray deep("{\\rtf1 ");
    deep += QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "}";
    QTextDocument doc;
    ReadRichText(doc, deep);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("deep"));
}

// ---------------------------------------------------------------- our own notes

QString OurNotes() { return QStringLiteral(VELMAR_RESOURCES "/velmar.rtf"); }

TEST(RichText, OurNotesReadAsFormattedText)
{
    QTextDocument doc;
    LoadRichTextFile(doc, OurNotes());
    const QString text = doc.toPlainText();
    // Shows that the file was split into paragraphs and did not arrive as one run of text.
    EXPECT_GT(doc.blockCount(), 30);
    // Nothing of the RTF itself shows.
    EXPECT_FALSE(text.contains(QLatin1Char('\\')));
    EXPECT_FALSE(text.contains(QLatin1Char('{')));
    EXPECT_FALSE(text.contains(QLatin1Char('}')));
    // A font name in the text would mean that the font table had been read as content.
    EXPECT_FALSE(text.contains(QStringLiteral("Arial")));

    // The title: centred, bold, maroon, in Times New Roman.
    const QTextBlock title = doc.firstBlock();
    EXPECT_EQ(title.text(), QStringLiteral("Velmar 3.01"));
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Only the title's first run of equal formatting is examined.
    const QTextCharFormat tf = title.begin().fragment().charFormat();
    EXPECT_EQ(tf.fontWeight(), QFont::Bold);
    EXPECT_EQ(tf.foreground().color(), QColor(128, 0, 0));
    EXPECT_EQ(tf.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    EXPECT_DOUBLE_EQ(tf.fontPointSize(), 18.0);

    // The notes page writes white by default on a pale ground: every piece of text carries its
    // own colour, and there is bold and italic text besides the headings.
    int bold = 0;
    // Both counters count fragments, that is runs of one format, not characters.
    int italic = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            SCOPED_TRACE(f.text().toStdString());
            // Text without a colour of its own has no brush, and such a brush still reports black,
            // so the check against white alone would let it pass.
            ASSERT_EQ(f.charFormat().foreground().style(), Qt::SolidPattern);
            EXPECT_NE(f.charFormat().foreground().color(), QColor(Qt::white));
            bold += f.charFormat().fontWeight() == QFont::Bold;
            italic += f.charFormat().fontItalic();
        }
    }
    EXPECT_GT(bold, 10);
    EXPECT_GT(italic, 2);
}

TEST(RichText, OurNotesNameTheMenusAndKeysAsTheGameHasThem)
{
    QTextDocument doc;
    LoadRichTextFile(doc, OurNotes());
    const QString text = doc.toPlainText();
    // Each entry must stand unbroken within one paragraph, since paragraphs are joined by line
    // feeds; their order is not checked. "Show Hall of fame (Ctrl+F" leaves its bracket open, so
    // it accepts whatever follows the F.
    const char* const names[] = {
        "New Solitaire Game (F1)", "New 2-Player Game (F2)", "New Rivers Game (F3)", "Exit (Ctrl+C)", "Undo",
        "(Ctrl+Z)", "(Ctrl+H)", "(Ctrl+S)", "(Ctrl+R)", "(Ctrl+X)", "(Ctrl+P)",
        "\"Enable time tracking for the Hall of fame\"", "\"Start new game when changing layout\"",
        "\"Run music automatically at startup\"", "\"Switch to 800x600 at startup\"", "\"Begin new game at startup\"",
        "\"Play sound effects\"", "\"Play music\"", "None, Rectangle or Color", "\"Qwerty (US)\"",
        "\"Azerty (France)\"", "Player Name", "Cool Mouse", "Show Time Left", "Show Moves Left (Ctrl+M)",
        "Show Hall of fame (Ctrl+F", "Show Toolbar (Ctrl+T)", "\"Load from disk\"", "\"New Theme\"", "\"Use Theme\"",
        "Arena (Very easy)", "Traditional (Normal)", "Deep Well (Hard)", "Beatle (Nightmare !)", "\"External layout\"",
        "\"Edit layout\"", "Save, Save as... or Don't save", "Ferral, Gokuraku, Velmar and Gisors", "About... (Ctrl+A)",
        // The two-player keys of both keyboards.
        "Qwerty keyboard: W or E up, X or Z down, A left, D right",
        "Azerty keyboard: Z or E up, X or W down, Q left, D right", "8 up, 2 down, 4 left, 6 right, and 5 selects"};
    for (const char* name : names)
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
}

TEST(RichText, AMissingNotesFileIsAFileError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("velmar.rtf"));
    // A sparse file of 3 GB and a pipe no one writes to are refused without being read.
    const QString huge = dir.filePath(QStringLiteral("huge.rtf"));
    {
        // The inner block closes the file, so its bytes are written out before it is resized by
        // name.
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 x}");
    }
    // The 64-bit type is needed because 3 << 30 is 3,221,225,472, more than a 32-bit int holds.
    // The file starts as valid RTF, so its content gives no ground for refusal.
    ASSERT_TRUE(QFile::resize(huge, qint64{3} << 30));
    const QString pipe = dir.filePath(QStringLiteral("pipe.rtf"));
    // Opening a pipe for reading normally waits for a writer, so a loader that simply opened it
    // would hang the test.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    for (const QString& name : {missing, dir.path(), QString(), huge, pipe}) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument doc;
        // Text put in beforehand shows, after the error, that a failed load leaves the document as
        // it was.
        doc.setPlainText(QStringLiteral("before"));
        try {
            LoadRichTextFile(doc, name);
            // Records the failure without leaving the test, so the remaining names are still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const EFileOpenError& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("Cannot open file")));
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(name));
        }
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("before"));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The test list is read at build time, without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable has to be set
    // before it. It also removes Qt's own options from argv before GoogleTest reads the rest, and
    // it outlives the tests, which need it for fonts and URL handlers.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "shell_rich_text_test.moc"
