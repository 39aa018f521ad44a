/*
 * Tests the RTF reader and writer. LooksLikeRtf decides whether bytes open an RTF document.
 * RtfToPlainText turns a document into plain text and returns false with empty text when the bytes
 * are not one. PlainTextToRtf writes text as a document with a fixed header and trailer. The
 * data-driven slots feed bodies wrapped by Doc, whole byte strings or fixture files through the
 * reader and compare the text it yields; the writer is checked against exact bytes and by round
 * trips back through the reader, including malformed, huge-number and 100000-deep inputs.
 */
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include "profile/rtf_text.h"
#include "profile/windows1252.h"

using namespace aimwright;

namespace {

// Wraps a body in the smallest header every test document shares.
QByteArray Doc(const QByteArray &body) {
  // The header yields no text of its own: the blank after \deff0 only delimits that control word.
  // So the expected text of each row is exactly what the body produces.
  return "{\\rtf1\\ansi\\deff0 " + body + "}";
}

// A failed conversion becomes a marker that no row expects, so an unrecognised document fails the
// comparison instead of matching rows whose expected text is empty.
QString PlainText(const QByteArray &bytes) {
  QString text;
  if (!RtfToPlainText(bytes, text))
    return QStringLiteral("<not RTF>");
  return text;
}

// Returns an empty array when the file cannot be opened; editorDocuments rejects an empty result
// and names the file in the failure.
QByteArray Fixture(const QString &name) {
  QFile file(QStringLiteral(AIMWRIGHT_TEST_DATA "/rtf/") + name);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

// The exact bytes PlainTextToRtf writes before the text; writerEscapes compares the whole output,
// so this must match the writer byte for byte. The closing blank delimits \fs16, which is why a
// leading blank in the text shows up as a second blank.
const QByteArray kRichEditHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans "
    "Serif;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs16 ";
// The \par here ends the only paragraph, which is why roundTrip expects the text plus one '\n'.
const QByteArray kRichEditTrailer = "\\par\r\n}\r\n";

QString Repeat(const QString &s, int n) {
  return s.repeated(n);
}

} // namespace

class TestRtf : public QObject {
  Q_OBJECT

private slots:
  void recognition_data();
  void recognition();

  void controlWordsAndSymbols_data();
  void controlWordsAndSymbols();

  void unicodeEscapes_data();
  void unicodeEscapes();

  void droppedDestinations_data();
  void droppedDestinations();

  void malformedInput_data();
  void malformedInput();

  void deepNesting_data();
  void deepNesting();

  void editorDocuments_data();
  void editorDocuments();

  void writerEscapes_data();
  void writerEscapes();
  void writerMatchesRichEditFile();

  void roundTrip_data();
  void roundTrip();
};

// Recognition accepts an optional UTF-8 byte-order mark, then any run of blank, tab, CR, LF, form
// feed or vertical tab, then exactly "{\rtf" in lower case; no version digit is needed. The mark
// counts only as the very first bytes, and any other byte before the brace rejects the input.
void TestRtf::recognition_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("isRtf");

  QTest::newRow("rich edit header") << QByteArray("{\\rtf1\\ansi E\\par}") << true;
  QTest::newRow("bare opening") << QByteArray("{\\rtf") << true;
  QTest::newRow("leading blanks and line ends") << QByteArray(" \t\r\n\f\v{\\rtf1 x}") << true;
  QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << true;
  QTest::newRow("byte-order mark then blank lines")
      << QByteArray("\xEF\xBB\xBF\r\n\r\n{\\rtf1}") << true;
  QTest::newRow("empty") << QByteArray() << false;
  QTest::newRow("only blanks") << QByteArray(" \r\n ") << false;
  QTest::newRow("plain code") << QByteArray("E\r\n") << false;
  QTest::newRow("truncated opening") << QByteArray("{\\rt") << false;
  QTest::newRow("blank inside opening") << QByteArray("{ \\rtf1 x}") << false;
  QTest::newRow("upper case") << QByteArray("{\\RTF1 x}") << false;
  QTest::newRow("other control word") << QByteArray("{\\rtx1 x}") << false;
  QTest::newRow("text before") << QByteArray("x{\\rtf1 x}") << false;
  QTest::newRow("byte-order mark after blank") << QByteArray(" \xEF\xBB\xBF{\\rtf1}") << false;
  // The explicit length keeps the leading NUL; without it the constructor would stop at the first
  // NUL and the row would test an empty array.
  QTest::newRow("NUL before") << QByteArray("\0{\\rtf1}", 8) << false;
  QTest::newRow("UTF-16 document") << QByteArray("\xFF\xFE{\0\\\0r\0t\0f\0", 12) << false;
}

void TestRtf::recognition() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, isRtf);

  QCOMPARE(LooksLikeRtf(bytes), isRtf);
  // The output starts non-empty so the check below proves a failed conversion clears it rather
  // than leaving it as it was.
  QString text = QStringLiteral("left over");
  QCOMPARE(RtfToPlainText(bytes, text), isRtf);
  if (!isRtf)
    QVERIFY(text.isEmpty());
}

void TestRtf::controlWordsAndSymbols_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("text");

  QTest::newRow("paragraph, line, tab")
      << QByteArray("a\\par b\\line c\\tab d") << QStringLiteral("a\nb\nc\td");
  QTest::newRow("one delimiting blank only") << QByteArray("a\\tab  b") << QStringLiteral("a\t b");
  // A minus followed by digits belongs to the parameter, so "\fs-4" is one word and y is text.
  QTest::newRow("parameters end the word") << QByteArray("\\fs20 x\\fs-4y") << QStringLiteral("xy");
  QTest::newRow("digits after the delimiter are text")
      << QByteArray("\\fs20 42") << QStringLiteral("42");
  // A minus with no digits ends the word and stays as text after the paragraph break.
  QTest::newRow("minus without digits is text") << QByteArray("\\par-") << QStringLiteral("\n-");
  QTest::newRow("word ends at a symbol") << QByteArray("\\b*x") << QStringLiteral("*x");
  QTest::newRow("unknown words are ignored")
      << QByteArray("\\foo \\barbaz12 x\\qux") << QStringLiteral("x");
  // \tabx, \pard and \parx are other words and are ignored, so no tab or line break appears before
  // y.
  QTest::newRow("whole word must match")
      << QByteArray("\\tabx\\pard\\parx y") << QStringLiteral("y");
  QTest::newRow("escaped specials") << QByteArray("\\{\\}\\\\") << QStringLiteral("{}\\");
  QTest::newRow("no-break space and hyphens")
      << QByteArray("a\\~b\\-c\\_d") << QStringLiteral("a\u00A0b\u00ADc\u2011d");
  QTest::newRow("typographic words")
      << QByteArray("\\lquote\\rquote\\ldblquote\\rdblquote\\emdash\\endash\\bullet")
      << QStringLiteral("\u2018\u2019\u201C\u201D\u2014\u2013\u2022");
  QTest::newRow("table cells") << QByteArray("a\\cell b\\cell\\row") << QStringLiteral("a\tb\t\n");
  // Hex escapes decode through the Windows-1252 code page, not Latin-1, as the \'80 and \'9f
  // expectations show; digit case does not matter.
  QTest::newRow("hex escapes either case")
      << QByteArray("\\'e9\\'E9\\'80\\'9f\\'41") << QStringLiteral("\u00E9\u00E9\u20AC\u0178A");
  // Bytes the code page leaves undefined become the C1 character of the same value, matching
  // DecodeWindows1252 in the round trip.
  QTest::newRow("undefined code page bytes") << QByteArray("\\'81\\'8d\\'8f\\'90\\'9d")
                                             << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
  // Exactly two hex digits are read, so "e0" after the escape is plain text.
  QTest::newRow("hex escape takes two digits")
      << QByteArray("\\'e9e0") << QStringLiteral("\u00E9e0");
  QTest::newRow("hex escape for NUL")
      << QByteArray("a\\'00b") << QStringLiteral("a") + QChar(0) + u'b';
  QTest::newRow("raw 8-bit bytes")
      << QByteArray("caf\xE9 \x80") << QStringLiteral("caf\u00E9 \u20AC");
  // Raw CR and LF are never text; a line break comes only from words such as \par and \line, or
  // from a backslash before a line end.
  QTest::newRow("raw line ends ignored") << QByteArray("a\r\nb\rc\nd") << QStringLiteral("abcd");
  QTest::newRow("line end delimits a word") << QByteArray("\\par\r\nx") << QStringLiteral("\nx");
  QTest::newRow("backslash before LF is a paragraph")
      << QByteArray("a\\\nb") << QStringLiteral("a\nb");
  QTest::newRow("backslash before CR LF is a paragraph")
      << QByteArray("a\\\r\nb") << QStringLiteral("a\nb");
  QTest::newRow("raw NUL bytes ignored") << QByteArray("a\0b", 3) << QStringLiteral("ab");
  // Braces only scope formatting state and add nothing to the text.
  QTest::newRow("groups only scope") << QByteArray("a{\\b b}{{c}}d") << QStringLiteral("abcd");
}

void TestRtf::controlWordsAndSymbols() {
  QFETCH(QByteArray, body);
  QFETCH(QString, text);
  QCOMPARE(PlainText(Doc(body)), text);
}

void TestRtf::unicodeEscapes_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("text");

  const QString smile = QStringLiteral("\U0001F600");
  const QString bad = QStringLiteral("\uFFFD");

  QTest::newRow("positive") << QByteArray("\\u8212?") << QStringLiteral("\u2014");
  // The parameter is a signed 16-bit value, and a negative one has 65536 added: -3913 + 65536 =
  // 61623 = U+F0B7, and -1 gives U+FFFF.
  QTest::newRow("negative is 16-bit") << QByteArray("\\u-3913?") << QStringLiteral("\uF0B7");
  QTest::newRow("minus one") << QByteArray("\\u-1?") << QStringLiteral("\uFFFF");
  QTest::newRow("fallback is a hex escape")
      << QByteArray("\\u233\\'e9x") << QStringLiteral("\u00E9x");
  QTest::newRow("two fallback bytes")
      << QByteArray("\\uc2\\u8364\\'80\\'80x") << QStringLiteral("\u20ACx");
  QTest::newRow("no fallback") << QByteArray("\\uc0\\u8364 x") << QStringLiteral("\u20ACx");
  QTest::newRow("fallback count follows groups")
      << QByteArray("{\\uc2\\u8212ab}\\u8212cd") << QStringLiteral("\u2014\u2014d");
  // A brace ends the skipping early, so of three fallback characters none are taken and "a" and
  // "b" remain.
  QTest::newRow("fallback ends at a brace")
      << QByteArray("\\uc3\\u8364{a}b") << QStringLiteral("\u20ACab");
  QTest::newRow("fallback control word")
      << QByteArray("\\u8364\\emdash x") << QStringLiteral("\u20ACx");
  // \bin2 with its two data bytes counts as a single fallback, leaving c.
  QTest::newRow("fallback binary data")
      << QByteArray("\\u8364\\bin2 abc") << QStringLiteral("\u20ACc");
  QTest::newRow("line ends are not fallback")
      << QByteArray("\\u8364\r\n?x") << QStringLiteral("\u20ACx");
  // The pair D83D, DE00 is written here as -10179 and -8704 (each plus 65536) and joins into
  // U+1F600.
  QTest::newRow("surrogates as negatives") << QByteArray("\\u-10179?\\u-8704?") << smile;
  QTest::newRow("surrogates as positives") << QByteArray("\\u55357?\\u56832?") << smile;
  QTest::newRow("code point above 16 bits") << QByteArray("\\u128512?") << smile;
  // An unpaired surrogate, high or low, becomes U+FFFD and whatever follows it is kept; in "two
  // highs then low" the first high is replaced and the second pairs with the low.
  QTest::newRow("lone high surrogate") << QByteArray("\\u55357?x") << bad + u'x';
  QTest::newRow("lone high surrogate at end") << QByteArray("\\u55357?") << bad;
  QTest::newRow("high surrogate then hex escape") << QByteArray("\\u55357?\\'41") << bad + u'A';
  QTest::newRow("high surrogate then word") << QByteArray("\\u55357?\\tab") << bad + u'\t';
  QTest::newRow("lone low surrogate") << QByteArray("\\u56832?x") << bad + u'x';
  QTest::newRow("surrogates reversed") << QByteArray("\\u56832?\\u55357?") << bad + bad;
  QTest::newRow("two highs then low") << QByteArray("\\u55357?\\u55357?\\u56832?") << bad + smile;
  // 1114112 is one past the last code point, and -32769 lies below the signed 16-bit range, so
  // both give U+FFFD.
  QTest::newRow("beyond Unicode") << QByteArray("\\u1114112?x") << bad + u'x';
  QTest::newRow("below the 16-bit range") << QByteArray("\\u-32769?x") << bad + u'x';
  QTest::newRow("huge number") << QByteArray("\\u99999999999999999999?x") << bad + u'x';
  QTest::newRow("huge negative") << QByteArray("\\u-99999999999999999999?x") << bad + u'x';
  QTest::newRow("no number") << QByteArray("\\u?x\\u y") << QStringLiteral("?xy");
  QTest::newRow("huge fallback count")
      << QByteArray("\\uc99999999999\\u8364 abc") << QStringLiteral("\u20AC");
  QTest::newRow("fallback count without number")
      << QByteArray("\\uc2\\uc\\u8364?x") << QStringLiteral("\u20ACx");
  // A negative count skips nothing, so x after the delimiting blank is kept.
  QTest::newRow("negative fallback count")
      << QByteArray("\\uc-5\\u8364 x") << QStringLiteral("\u20ACx");
}

void TestRtf::unicodeEscapes() {
  QFETCH(QByteArray, body);
  QFETCH(QString, text);
  QCOMPARE(PlainText(Doc(body)), text);
}

// Each row's group is dropped with every group nested in it; a field keeps its \fldrslt text and
// loses its \fldinst, starred or not.
void TestRtf::droppedDestinations_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("text");

  QTest::newRow("font table") << QByteArray(
                                     "{\\fonttbl{\\f0\\fnil Arial;}{\\f1{\\*\\panose 00}Times;}}x")
                              << QStringLiteral("x");
  QTest::newRow("font table without inner groups")
      << QByteArray("{\\fonttbl\\f0\\fswiss Helvetica;}x") << QStringLiteral("x");
  QTest::newRow("colour table") << QByteArray("{\\colortbl;\\red0\\green0\\blue0;}x")
                                << QStringLiteral("x");
  QTest::newRow("stylesheet nests")
      << QByteArray("{\\stylesheet{\\s1{\\b Heading;}}}x") << QStringLiteral("x");
  QTest::newRow("document info") << QByteArray("{\\info{\\title Plan}{\\author Me}}x")
                                 << QStringLiteral("x");
  QTest::newRow("picture hex") << QByteArray("{\\pict\\pngblip 89504e47}x") << QStringLiteral("x");
  QTest::newRow("headers and footers")
      << QByteArray("{\\header Head\\par}{\\footerl Foot}x") << QStringLiteral("x");
  // \headery and \footery are distance words, not header destinations, so the text after them is
  // kept.
  QTest::newRow("header distances are not headers")
      << QByteArray("\\headery708\\footery708 x") << QStringLiteral("x");
  QTest::newRow("list text") << QByteArray("{\\listtext\\'b7\\tab}item") << QStringLiteral("item");
  QTest::newRow("starred unknown") << QByteArray("{\\*\\foo hidden}x") << QStringLiteral("x");
  QTest::newRow("star then text") << QByteArray("{\\* hidden}x") << QStringLiteral("x");
  // \* drops its group even after other words in that group or when text follows it directly.
  QTest::newRow("star after other words")
      << QByteArray("{\\b\\*\\foo hidden}x") << QStringLiteral("x");
  QTest::newRow("drop ends with its group")
      << QByteArray("{\\*\\gen x}y{z}") << QStringLiteral("yz");
  QTest::newRow("field keeps its result")
      << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}")
      << QStringLiteral("link");
  QTest::newRow("unstarred field instruction")
      << QByteArray("{\\field{\\fldinst PAGE}{\\fldrslt 1}}") << QStringLiteral("1");
  // The five bytes after \bin5 are data, so the braces and backslash inside them do not open or
  // close groups.
  QTest::newRow("binary data with braces")
      << QByteArray("{\\pict\\bin5 }}{\\{}x") << QStringLiteral("x");
  // Binary data in ordinary text is dropped too; the "b" after it is text, not part of a \b word.
  QTest::newRow("binary data in text") << QByteArray("a\\bin3 {}\\b") << QStringLiteral("ab");
  // A negative length reads no data, so x is kept.
  QTest::newRow("negative binary length") << QByteArray("\\bin-5 x") << QStringLiteral("x");
  QTest::newRow("unicode pair keeps its unicode half")
      << QByteArray("{\\upr{Caf\\'e9}{\\*\\ud{Caf\\u233?}}}") << QStringLiteral("Caf\u00E9");
  QTest::newRow("unicode half cannot reveal a destination")
      << QByteArray("{\\info{\\*\\ud{x}}}y") << QStringLiteral("y");
}

void TestRtf::droppedDestinations() {
  QFETCH(QByteArray, body);
  QFETCH(QString, text);
  QCOMPARE(PlainText(Doc(body)), text);
}

void TestRtf::malformedInput_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");

  QTest::newRow("only the opening") << QByteArray("{\\rtf") << QString();
  // An escape cut off by the end of input or by non-hex bytes is dropped, while the bytes after it
  // are kept as text.
  QTest::newRow("backslash quote at end") << QByteArray("{\\rtf1 a\\'") << QStringLiteral("a");
  QTest::newRow("one hex digit at end") << QByteArray("{\\rtf1 a\\'4") << QStringLiteral("a");
  QTest::newRow("one hex digit then text") << QByteArray("{\\rtf1 a\\'4x}") << QStringLiteral("ax");
  QTest::newRow("no hex digits") << QByteArray("{\\rtf1 a\\'xy}") << QStringLiteral("axy");
  QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
  QTest::newRow("u at end") << QByteArray("{\\rtf1 a\\u") << QStringLiteral("a");
  // The minus is text, as in the control-word rows, because no digit follows.
  QTest::newRow("u minus at end") << QByteArray("{\\rtf1 a\\u-") << QStringLiteral("a-");
  QTest::newRow("u number at end") << QByteArray("{\\rtf1 a\\u8364") << QStringLiteral("a\u20AC");
  QTest::newRow("word at end") << QByteArray("{\\rtf1 a\\par") << QStringLiteral("a\n");
  QTest::newRow("fallback runs off the end")
      << QByteArray("{\\rtf1 \\uc5\\u8364 ab") << QStringLiteral("\u20AC");
  // A length beyond the input takes the rest of it as data; the conversion still succeeds with the
  // text before it.
  QTest::newRow("huge binary length")
      << QByteArray("{\\rtf1 a\\bin999999999999 xyz}") << QStringLiteral("a");
  QTest::newRow("huge binary length at end")
      << QByteArray("{\\rtf1 a\\bin999999999999") << QStringLiteral("a");
  // Parameters far beyond any integer range still end their word, so x and y come through.
  QTest::newRow("huge parameter")
      << QByteArray("{\\rtf1 \\fs99999999999999999999999999 x\\fs-99999999999999999999999999 y}")
      << QStringLiteral("xy");
  QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {a{b") << QStringLiteral("ab");
  // Text after the brace that closes the outer group is ignored, however many braces follow.
  QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}b}") << QStringLiteral("a");
  // The first brace closes the font table and the second the document, so the y after the third is
  // never read and the text is empty.
  QTest::newRow("stray brace closes the document")
      << QByteArray("{\\rtf1 {\\fonttbl x}}}y") << QString();
  QTest::newRow("text after the document")
      << QByteArray("{\\rtf1 E\\par}\r\nF\\par") << QStringLiteral("E\n");
}

void TestRtf::malformedInput() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(PlainText(bytes), text);
}

void TestRtf::deepNesting_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");

  // 100000 levels of nesting; each row checks the state kept per group is restored as groups
  // close, or simply abandoned when they never do.
  const int n = 100000;
  const QByteArray open(n, '{');
  const QByteArray close(n, '}');

  QTest::newRow("balanced") << "{\\rtf1 " + open + "x" + close + "y}" << QStringLiteral("xy");
  QTest::newRow("never closed") << "{\\rtf1 " + open + "x" << QStringLiteral("x");
  QTest::newRow("inside a dropped destination")
      << "{\\rtf1 {\\fonttbl" + open + "x" + close + "}y}" << QStringLiteral("y");
  QTest::newRow("drop deep down ends on the way up")
      << "{\\rtf1 " + open + "{\\*\\x hidden}" + close + "shown}" << QStringLiteral("shown");
  QTest::newRow("fallback count deep down ends on the way up")
      << "{\\rtf1 " + open + "\\uc0" + close + "\\u8364?x}" << QStringLiteral("\u20ACx");
  QTest::newRow("many sibling groups")
      << "{\\rtf1 " + QByteArray("{a}").repeated(n) + "}" << Repeat(QStringLiteral("a"), n);
}

void TestRtf::deepNesting() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(PlainText(bytes), text);
}

// Fixtures saved by several editors; the first line of each document's text is a one-letter code,
// checked again on its own.
void TestRtf::editorDocuments_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("code");

  QTest::newRow("rich edit control") << "richedit_e.rtf" << QStringLiteral("E\n") << "E";
  QTest::newRow("WordPad") << "wordpad_f.rtf"
                           << QStringLiteral(
                                  "F\nFran\u00E7ais \u2013 r\u00E9gl\u00E9 le 3 mai\tok\n"
                                  "\u03B1\u03B2 \u2116\npremier\n")
                           << "F";
  QTest::newRow("LibreOffice Writer")
      << "libreoffice_s.rtf"
      << QStringLiteral("S\nEspa\u00F1ol: \u201Chola\u201D cuesta 5 \u20AC\n\u0433\u043E\u0434\n")
      << "S";
  QTest::newRow("Microsoft Word")
      << "word_e.rtf"
      << QStringLiteral(
             "E\n\u201CGoal\u201D \u2013 see example\nPict: done\na\tb\nc\nCaf\u00E9 \u03B1\n")
      << "E";
  QTest::newRow("TextEdit") << "mac_textedit_s.rtf" << QStringLiteral("S\nse\u00F1or\n") << "S";
  QTest::newRow("typed by hand") << "hand_edited_f.rtf" << QStringLiteral("F\nFran\u00E7ais\n")
                                 << "F";
}

void TestRtf::editorDocuments() {
  QFETCH(QString, file);
  QFETCH(QString, text);
  QFETCH(QString, code);

  const QByteArray bytes = Fixture(file);
  QVERIFY2(!bytes.isEmpty(), qPrintable(file));
  QVERIFY(LooksLikeRtf(bytes));
  QString plain;
  QVERIFY(RtfToPlainText(bytes, plain));
  QCOMPARE(plain, text);
  // section takes the text before the first line break, that is the code.
  QCOMPARE(plain.section(u'\n', 0, 0), code);
}

void TestRtf::writerEscapes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("body");

  QTest::newRow("plain") << QStringLiteral("E") << QByteArray("E");
  QTest::newRow("empty") << QString() << QByteArray();
  QTest::newRow("leading blank") << QStringLiteral(" E") << QByteArray(" E");
  QTest::newRow("braces and backslash") << QStringLiteral("{a}\\") << QByteArray("\\{a\\}\\\\");
  QTest::newRow("Latin-1 letter") << QStringLiteral("\u00E9") << QByteArray("\\'e9");
  // The hex escape always takes two digits, so a following digit can be written directly after it.
  QTest::newRow("digit after escape") << QStringLiteral("\u00E91") << QByteArray("\\'e91");
  QTest::newRow("code page high range")
      << QStringLiteral("\u20AC\u201A\u2014\u0178") << QByteArray("\\'80\\'82\\'97\\'9f");
  QTest::newRow("undefined code page bytes")
      << QStringLiteral("\u0081\u009D") << QByteArray("\\'81\\'9d");
  QTest::newRow("C1 control without a byte") << QStringLiteral("\u0080") << QByteArray("\\u128?");
  QTest::newRow("outside the code page") << QStringLiteral("\u0100") << QByteArray("\\u256?");
  // Values above 32767 are written minus 65536: 0x8000 gives -32768 and 0xFFFF gives -1.
  QTest::newRow("above 32767 is negative")
      << QStringLiteral("\u8000\uF0B7\uFFFF") << QByteArray("\\u-32768?\\u-3913?\\u-1?");
  QTest::newRow("non-BMP as two units")
      << QStringLiteral("\U0001F600") << QByteArray("\\u-10179?\\u-8704?");
  QTest::newRow("control characters")
      << QStringLiteral("\t\x01\x1f") << QByteArray("\\'09\\'01\\'1f");
  QTest::newRow("NUL") << QString(QChar(0)) << QByteArray("\\'00");
}

void TestRtf::writerEscapes() {
  QFETCH(QString, text);
  QFETCH(QByteArray, body);
  QCOMPARE(PlainTextToRtf(text), kRichEditHeader + body + kRichEditTrailer);
}

void TestRtf::writerMatchesRichEditFile() {
  // The control saves a NUL after the document; everything before it must match.
  QCOMPARE(PlainTextToRtf(QStringLiteral("E")) + '\0', Fixture(QStringLiteral("richedit_e.rtf")));
}

void TestRtf::roundTrip_data() {
  QTest::addColumn<QString>("text");

  QString everyByte;
  // One row per single-byte character of the code page, then one row with all of them together; CR
  // and LF are left out.
  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n')
      continue;
    const QString ch = DecodeWindows1252(QByteArray(1, static_cast<char>(b)));
    everyByte += ch;
    QTest::addRow("byte 0x%02x", b) << ch;
  }
  QTest::newRow("every code page character") << everyByte;
  QTest::newRow("braces and backslashes") << QStringLiteral("\\{}}{\\\\par\\'41\\u8364?");
  QTest::newRow("looks like a document") << QStringLiteral("{\\rtf1 x}\\par");
  QTest::newRow("non-BMP") << QStringLiteral("\U0001F600\U0001D11E\U0001F004");
  QTest::newRow("highest code point") << QStringLiteral("\U0010FFFF");
  QTest::newRow("mixed") << QStringLiteral("\u0100\u20AC\U0001F600\u00E9 ?");
  QTest::newRow("question marks after escapes") << QStringLiteral("\u0100??\U0001F600?");
  QTest::newRow("digits after escapes") << QStringLiteral("\u0100123 \u00E9456");
  QTest::newRow("C1 controls") << QStringLiteral(
      "\u0080\u0081\u0082\u008D\u008F\u0090\u0099\u009D\u009F");
  QTest::newRow("BMP edges") << QStringLiteral("\uE000\uF8FF\uFEFF\uFFFD\uFFFF");
  QTest::newRow("leading blank") << QStringLiteral(" E");
  QTest::newRow("trailing blanks") << QStringLiteral("E   ");
  QTest::newRow("only blanks") << QStringLiteral("   ");
  QTest::newRow("empty") << QString();
  QTest::newRow("long line") << Repeat(QStringLiteral("a\u00E9\u0100\U0001F600{\\} "), 2000);
}

void TestRtf::roundTrip() {
  QFETCH(QString, text);
  const QByteArray rtf = PlainTextToRtf(text);
  QVERIFY(LooksLikeRtf(rtf));
  // Recognised, and the reader gives back the text plus the '\n' from the trailer's \par.
  QCOMPARE(PlainText(rtf), text + u'\n');
}

QTEST_GUILESS_MAIN(TestRtf)
#include "test_rtf.moc"
