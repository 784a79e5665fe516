/*
 * Turns RTF bytes into the content of a QTextDocument in two steps. Parse walks the bytes once
 * with a stack of groups: an opening brace copies the top group and a closing one drops it, so
 * formatting set inside ends there. Apply changes the top group or the table entry being read, and
 * Text sends characters to the paragraph, the font table or the colour table, as the group's
 * destination says. Build runs after the whole input is read, so font and colour numbers are
 * looked up in finished tables. Data that does not begin as RTF becomes plain text.
 */
#include "platform/RichText.h"

#include "platform/FileRead.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Byte 0x93 takes entry 0x13 of the table, 0x201C; bytes outside 0x80..0x9F are their own
// character code.
QChar FromCp1252(int byte)
{
    if (byte >= 0x80 && byte < 0xA0) return QChar(kCp1252High[byte - 0x80]);
    return QChar(static_cast<char16_t>(byte));
}

// A malformed file must not exhaust the stack of groups.
constexpr int kMaxDepth = 256;

// Twips to document pixels at 96 pixels per inch.
qreal Pixels(int twips) { return twips / 15.0; }

// Font and Color hold the file's table numbers, not the font or colour themselves; Format looks
// them up. Font -1 means none was chosen.
struct CharState {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Font = -1;
    int HalfPoints = 0;  // 0: the document's own size
    int Color = 0;       // 0: the document's own colour
};

// Distances stay in twips until BlockFormat converts them, 720 becoming 48 pixels. The defaults
// are what \pard returns to.
struct ParaState {
    Qt::Alignment Align = Qt::AlignLeft;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0;
};

enum class Dest { Text, Skip, FontTable, ColorTable };

// The state a closing brace restores. A new group starts as a copy of its parent, so a plain group
// nested in a skipped one is skipped too.
struct Group {
    CharState Char;
    ParaState Para;
    Dest Destination = Dest::Text;
    int SkipPerUnicode = 1;
};

struct Run {
    QString Text;
    CharState Char;
};

// A paragraph as read. EndChar is the character format at its end, which gives a paragraph without
// runs its font and size.
struct Block {
    ParaState Para;
    CharState EndChar;
    std::vector<Run> Runs;
};

// Good for one reading: the position, the tables and the paragraphs are not reset between calls of
// Into.
class Reader {
public:
    explicit Reader(const QByteArray& data) : src(data) {}

    void Into(QTextDocument& document)
    {
        Parse();
        Build(document);
    }

private:
    void Parse()
    {
        // The root group exists before the first brace, so Top() is valid for text outside braces
        // as well.
        groups.push_back(Group{});
        while (pos < src.size()) {
            const char c = src[pos++];
            if (c == '{') {
                // From 256 stacked groups on, opening braces are counted in overflow instead; what
                // they enclose then acts on the deepest stacked group.
                if (static_cast<int>(groups.size()) < kMaxDepth)
                    groups.push_back(groups.back());
                else
                    ++overflow;
            } else if (c == '}') {
                EndGroup();
            } else if (c == '\\') {
                ControlWord();
            } else if (c == '\r' || c == '\n') {
                // Line breaks of the file itself carry nothing.
            } else if (c == '\t') {
                Text(QStringLiteral("\t"));
            } else {
                // Where char is signed, a byte above 0x7F would be negative without the cast and
                // miss the table.
                Text(FromCp1252(static_cast<unsigned char>(c)));
            }
        }
        FlushText();
        // The last paragraph may have no \par after it and is closed here; an empty rest adds no
        // paragraph.
        if (!current.Runs.empty()) EndParagraph();
    }

    Group& Top() { return groups.back(); }

    void EndGroup()
    {
        // The innermost open groups are the uncounted-for ones on the stack, so closing braces use
        // up overflow before anything is popped.
        if (overflow > 0) {
            --overflow;
            return;
        }
        FlushText();
        // An entry may lack its closing semicolon. One already stored has left fontName empty, and
        // must not be overwritten with a blank name.
        if (Top().Destination == Dest::FontTable && !fontName.trimmed().isEmpty()) StoreFont();
        // The root stays, so surplus closing braces cannot empty the stack.
        if (groups.size() > 1) groups.pop_back();
    }

    void ControlWord()
    {
        if (pos >= src.size()) return;
        const char c = src[pos];
        // A backslash before a non-letter is a symbol of one character; no number or trailing
        // blank is read here.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos;
            ControlSymbol(c);
            return;
        }
        QByteArray word;
        while (pos < src.size() && std::isalpha(static_cast<unsigned char>(src[pos])))
            word += src[pos++];
        std::optional<int> param;
        bool negative = false;
        if (pos < src.size() && src[pos] == '-') {
            negative = true;
            ++pos;
        }
        if (pos < src.size() && std::isdigit(static_cast<unsigned char>(src[pos]))) {
            long long value = 0;
            while (pos < src.size() && std::isdigit(static_cast<unsigned char>(src[pos]))) {
                // The cap keeps a long number from overflowing while its digits are still
                // consumed; the result fits an int, negated or not.
                value = std::min(value * 10 + (src[pos] - '0'), 100000000LL);
                ++pos;
            }
            param = static_cast<int>(negative ? -value : value);
        }
        // One blank after a control word belongs to it.
        if (pos < src.size() && src[pos] == ' ') ++pos;
        Apply(word, param);
    }

    void ControlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}': Text(QChar(QLatin1Char(c))); break;
        case '~': Text(QChar(0x00A0)); break;
        case '_': Text(QChar(0x2011)); break;
        case '-': break;
        case '*':
            // An optional destination: nothing we know is one.
            Top().Destination = Dest::Skip;
            break;
        case '\'':
            if (pos + 2 <= src.size()) {
                bool ok = false;
                const int byte = src.mid(pos, 2).toInt(&ok, 16);
                // Both digits are consumed even when they are not hexadecimal, so they do not turn
                // up as text. \'93 is byte 147 and gives 0x201C.
                pos += 2;
                if (ok) Text(FromCp1252(byte));
            } else {
                pos = src.size();  // cut short: nothing left to read
            }
            break;
        case '\r':
        case '\n': Paragraph(); break;
        default: break;
        }
    }

    void Apply(const QByteArray& w, std::optional<int> param)
    {
        Group& g = Top();
        // A word without a number counts as 1: \b switches bold on and \b0 switches it off.
        const int p = param.value_or(1);
        CharState& ch = g.Char;
        ParaState& pa = g.Para;
        // Destination words and \bin are tested before the group's destination, formatting words
        // after it, so formatting words inside a table or a skipped group change nothing.
        if (w == "fonttbl") {
            g.Destination = Dest::FontTable;
        } else if (w == "colortbl") {
            g.Destination = Dest::ColorTable;
            colorPending = false;
        } else if (IsSkippedDestination(w)) {
            g.Destination = Dest::Skip;
        } else if (w == "bin") {
            // Raw bytes may contain braces and backslashes, so they are jumped over unparsed, in
            // skipped groups such as pictures too. The jump stops at the end of the data.
            pos = std::min<qsizetype>(src.size(), pos + std::max(0, p));
        } else if (g.Destination == Dest::FontTable) {
            // Inside the font table \f numbers the entry being defined; elsewhere it chooses a
            // font.
            if (w == "f") fontNumber = p;
        } else if (g.Destination == Dest::ColorTable) {
            if (w == "red")
                red = p, colorPending = true;
            else if (w == "green")
                green = p, colorPending = true;
            else if (w == "blue")
                blue = p, colorPending = true;
        } else if (g.Destination == Dest::Skip) {
            // Nothing inside a skipped destination counts.
        } else if (w == "par") {
            Paragraph();
        } else if (const char16_t c = CharacterWord(w)) {
            Text(QChar(c));
        } else if (w == "u" && param) {
            Text(QChar(static_cast<char16_t>(*param < 0 ? *param + 65536 : *param)));
            SkipFallback(g.SkipPerUnicode);
        } else if (w == "uc") {
            g.SkipPerUnicode = std::max(0, p);
        } else if (w == "deff") {
            defaultFont = p;
            // Groups opened later copy this font; one already chosen in this group is kept.
            if (ch.Font < 0) ch.Font = p;
        } else if (w == "plain") {
            ch = CharState{};
            ch.Font = defaultFont;
        } else if (w == "b") {
            ch.Bold = p != 0;
        } else if (w == "i") {
            ch.Italic = p != 0;
        } else if (w == "ul") {
            ch.Underline = p != 0;
        } else if (w == "ulnone") {
            ch.Underline = false;
        } else if (w == "f") {
            ch.Font = p;
        } else if (w == "fs") {
            // Half-points: 24 is 12 points, and 0 returns to the document's own size.
            ch.HalfPoints = std::clamp(p, 0, 2000);
        } else if (w == "cf") {
            ch.Color = p;
        } else if (w == "pard") {
            pa = ParaState{};
        } else if (w == "ql") {
            pa.Align = Qt::AlignLeft;
        } else if (w == "qr") {
            pa.Align = Qt::AlignRight;
        } else if (w == "qc") {
            pa.Align = Qt::AlignHCenter;
        } else if (w == "qj") {
            pa.Align = Qt::AlignJustify;
        } else if (w == "sb") {
            pa.SpaceBefore = p;
        } else if (w == "sa") {
            pa.SpaceAfter = p;
        } else if (w == "li") {
            pa.LeftIndent = p;
        } else if (w == "ri") {
            pa.RightIndent = p;
        } else if (w == "fi") {
            pa.FirstIndent = p;
        }
    }

    // The control words that stand for one character; 0 for any other word.
    static char16_t CharacterWord(const QByteArray& w)
    {
        static const std::pair<const char*, char16_t> kWords[] = {{"line", QChar::LineSeparator},
                                                                  {"tab", u'\t'},
                                                                  {"emdash", 0x2014},
                                                                  {"endash", 0x2013},
                                                                  {"bullet", 0x2022},
                                                                  {"lquote", 0x2018},
                                                                  {"rquote", 0x2019},
                                                                  {"ldblquote", 0x201C},
                                                                  {"rdblquote", 0x201D}};
        for (const auto& [word, c] : kWords)
            if (w == word) return c;
        return 0;
    }

    // Destinations whose characters are not body text; unless skipped, style names or picture
    // digits would appear in paragraphs. A field's instruction is listed, so its result still
    // shows.
    static bool IsSkippedDestination(const QByteArray& w)
    {
        static const char* const kSkipped[] = {"stylesheet", "info",         "pict",      "header",
                                               "headerl",    "headerr",      "headerf",   "footer",
                                               "footerl",    "footerr",      "footerf",   "footnote",
                                               "object",     "fldinst",      "listtable", "listoverridetable",
                                               "rsidtbl",    "latentstyles", "themedata", "colorschememapping",
                                               "datastore",  "xmlnstbl",     "generator", "filetbl",
                                               "revtbl",     "pgdsctbl",     "mmathPr"};
        return std::any_of(std::begin(kSkipped), std::end(kSkipped), [&](const char* s) { return w == s; });
    }

    // After \uN the next n characters of the file are its stand-in for older readers.
    void SkipFallback(int n)
    {
        while (n > 0 && pos < src.size()) {
            const char c = src[pos];
            // A brace ends the fallback early, so that groups stay matched.
            if (c == '{' || c == '}') return;
            if (c == '\\') {
                if (pos + 1 < src.size() && src[pos + 1] == '\'') {
                    // \'hh is four bytes but one character of the count. The step may pass the end
                    // of the data, hence the clamp after the loop.
                    pos += 4;
                } else {
                    return;
                }
            } else {
                ++pos;
            }
            --n;
        }
        pos = std::min(pos, src.size());
    }

    void Text(const QString& s)
    {
        Group& g = Top();
        switch (g.Destination) {
        case Dest::Text:
            // Neighbouring pieces of one format gather into a single run; a change of format
            // closes the run first.
            if (!pendingText.isEmpty() && !SameChar(pendingChar, g.Char)) FlushText();
            if (pendingText.isEmpty()) pendingChar = g.Char;
            pendingText += s;
            break;
        case Dest::FontTable:
            for (QChar c : s) {
                if (c == QLatin1Char(';'))
                    StoreFont();
                else
                    fontName += c;
            }
            break;
        case Dest::ColorTable:
            for (QChar c : s) {
                if (c == QLatin1Char(';')) {
                    // The flag tells \red0\green0\blue0; which is a real black, from a bare
                    // semicolon, which is stored as no colour but still takes up an index.
                    colors.push_back(colorPending ? std::optional<QColor>(QColor(red, green, blue)) : std::nullopt);
                    red = green = blue = 0;
                    colorPending = false;
                }
            }
            break;
        case Dest::Skip: break;
        }
    }

    static bool SameChar(const CharState& a, const CharState& b)
    {
        return a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline && a.Font == b.Font &&
               a.HalfPoints == b.HalfPoints && a.Color == b.Color;
    }

    void StoreFont()
    {
        fonts[fontNumber] = fontName.trimmed();
        fontName.clear();
    }

    void FlushText()
    {
        if (pendingText.isEmpty()) return;
        current.Runs.push_back(Run{pendingText, pendingChar});
        pendingText.clear();
    }

    void Paragraph()
    {
        // Apply filters \par by destination already, but a backslash before a line end comes here
        // straight from ControlSymbol.
        if (Top().Destination != Dest::Text) return;
        FlushText();
        EndParagraph();
    }

    void EndParagraph()
    {
        // A paragraph takes the properties in force at its end.
        current.Para = Top().Para;
        current.EndChar = Top().Char;
        paragraphs.push_back(std::move(current));
        current = {};
    }

    // What is left unset falls to the document's own: a family when the font number is unknown or
    // its name empty, a size of 0, and a colour that is 0, beyond the table or without a value.
    QTextCharFormat Format(const CharState& ch) const
    {
        QTextCharFormat f;
        f.setFontWeight(ch.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(ch.Italic);
        f.setFontUnderline(ch.Underline);
        if (const auto it = fonts.find(ch.Font); it != fonts.end() && !it->isEmpty()) f.setFontFamilies({*it});
        if (ch.HalfPoints > 0) f.setFontPointSize(ch.HalfPoints / 2.0);
        if (ch.Color > 0 && ch.Color < static_cast<int>(colors.size()) && colors[ch.Color])
            f.setForeground(*colors[ch.Color]);
        return f;
    }

    static QTextBlockFormat BlockFormat(const ParaState& pa)
    {
        QTextBlockFormat b;
        b.setAlignment(pa.Align);
        b.setTopMargin(Pixels(pa.SpaceBefore));
        b.setBottomMargin(Pixels(pa.SpaceAfter));
        b.setLeftMargin(Pixels(pa.LeftIndent));
        b.setRightMargin(Pixels(pa.RightIndent));
        b.setTextIndent(Pixels(pa.FirstIndent));
        return b;
    }

    void Build(QTextDocument& document) const
    {
        document.clear();
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        bool first = true;
        for (const auto& para : paragraphs) {
            const QTextCharFormat end = Format(para.EndChar);
            // A cleared document already holds one empty block. The first paragraph formats that
            // block, since inserting another would leave a blank line at the top.
            if (first) {
                cursor.setBlockFormat(BlockFormat(para.Para));
                cursor.setBlockCharFormat(end);
                first = false;
            } else {
                cursor.insertBlock(BlockFormat(para.Para), end);
            }
            for (const auto& run : para.Runs)
                cursor.insertText(run.Text, Format(run.Char));
        }
        cursor.endEditBlock();
    }

    // Held by reference: the bytes must outlive the reader.
    const QByteArray& src;
    qsizetype pos = 0;
    std::vector<Group> groups;
    int overflow = 0;

    QMap<int, QString> fonts;
    int fontNumber = 0;
    QString fontName;
    int defaultFont = -1;

    std::vector<std::optional<QColor>> colors;
    int red = 0, green = 0, blue = 0;
    bool colorPending = false;

    QString pendingText;
    // The format of pendingText, taken when its first characters arrive.
    CharState pendingChar;
    Block current;
    std::vector<Block> paragraphs;
};

}  // namespace

void ReadRichText(QTextDocument& document, const QByteArray& rtf)
{
    // Trimming serves this test alone, so blanks ahead of the opening brace do not make RTF count
    // as plain text.
    if (!rtf.trimmed().startsWith("{\\rtf")) {
        document.setPlainText(QString::fromLocal8Bit(rtf));
        return;
    }
    Reader(rtf).Into(document);
}

void LoadRichTextFile(QTextDocument& document, const QString& fileName)
{
    // The read finishes before the document is touched, so an EFileOpenError leaves it as it was.
    ReadRichText(document, ReadWholeFile(fileName, kMaxRichTextBytes));
}
