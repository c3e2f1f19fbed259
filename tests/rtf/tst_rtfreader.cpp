// Reading hand-written RTF: text, character sets, destinations, formatting, tables, pictures
// and malformed input.
#include "describe.h"
#include "rtf.h"
#include "sampledoc.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextTable>

namespace
{

// Parses into a fresh document, so no row can see what another left behind. Input that the reader
// refuses comes back as "<not rtf>", which keeps a rejected file apart from one that was read and
// gave no text. Paragraphs are joined by line feeds, and a \line inside a paragraph stays U+2028.
QString readText(const QByteArray &rtf)
{
    QTextDocument doc;
    if (!Rtf::read(rtf, &doc))
        return QStringLiteral("<not rtf>");
    return blockTexts(doc);
}

// Gives one line per run, as "text=family size flags". Neighbouring runs of equal format come out
// as one, so "\b a\pard b" gives "ab=Arial 12 b", but a paragraph end still separates them. Rows
// that expect merged text therefore also check that nothing in between changed the format.
QString readRuns(const QByteArray &rtf)
{
    QTextDocument doc;
    if (!Rtf::read(rtf, &doc))
        return QStringLiteral("<not rtf>");
    return describeRuns(doc);
}

} // namespace

// Qt Test calls the slot ending in _data first and then runs the slot of the same name once for
// each row it added. A slot without such a partner runs once. Renaming one of a pair without the
// other leaves QFETCH without its columns.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void malformed_data();
    void malformed();
    void formats_data();
    void formats();
    void doubleByteFonts_data();
    void doubleByteFonts();
    void paragraphs_data();
    void paragraphs();
    void longDocumentKeepsEveryRun();
    void emptyParagraphsTakeTheirMarksFormat();
    void notRtfLeavesDocumentAlone();
    void loadIsNotUndoable();
    void lists_data();
    void lists();
    void tables();
    void tablesWithoutIntbl();
    void rightToLeft();
    void raisedText();
    void mergedCells();
    void nestedRows();
    void pngPicture();
    void unknownPictureKept();
    void pictureSizeIsBounded_data();
    void pictureSizeIsBounded();
};

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // The RTF goes through a plain C string, so it ends at the first NUL byte: a row that needs
    // NUL bytes in its input cannot be built with this helper.
    auto row = [](const char *name, const char *rtf, const QString &expected) {
        QTest::newRow(name) << QByteArray(rtf) << expected;
    };
    // \par ends a paragraph and opens the next, so text after the last \par is a paragraph too. A
    // file that ends in \par has an empty last paragraph, which is why some rows below expect a
    // trailing line feed.
    row("paragraphs", "{\\rtf1 one\\par two\\par three}", "one\ntwo\nthree");
    // A bare CR or LF in the file is layout of the file, not text. A line end counts as a
    // paragraph end when a backslash stands before it, as the next row shows.
    row("line ends ignored", "{\\rtf1 a\r\nb\rc\nd}", "abcd");
    row("backslash newline", "{\\rtf1 a\\\nb}", "a\nb");
    row("line and tab", "{\\rtf1 a\\line b\\tab c}", QStringLiteral("a\u2028b\tc"));
    // Each control symbol is a backslash and one character, with no delimiter space to swallow.
    // The space-like and hyphen-like ones become U+00A0, U+00AD and U+2011, and an escaped brace
    // must not open or close a group.
    row("control symbols", "{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}",
        QStringLiteral("a\u00a0b\u00adc\u2011d{}\\"));
    row("named specials",
        "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\emspace\\enspace}",
        QStringLiteral("\u2014\u2013\u2018\u2019\u201c\u201d\u2022\u2003\u2002"));
    // The first space ends the control word \b and belongs to it. The second is text and has to
    // survive.
    row("delimiter space eaten once", "{\\rtf1 \\b  two}", " two");
    // Bytes 0x80 and 0x93 tell Windows-1252 from Latin-1: they are the euro sign and an opening
    // quote in the first and control characters in the second.
    row("hex 1252 by default", "{\\rtf1 caf\\'e9 \\'80\\'93}",
        QStringLiteral("caf\u00e9 \u20ac\u201c"));
    row("undefined 1252 byte kept as C1", "{\\rtf1 \\'81}", QStringLiteral("\u0081"));
    row("ansicpg 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
        QStringLiteral("Привет"));
    // The same byte 0xF8 is read twice. Under \f1 the font's charset 238 makes it ř; back under
    // \f0, which names no charset, the document's code page 1252 makes it ø.
    row("font charset beats ansicpg",
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
        "\\f1 \\'f8\\f0 \\'f8}",
        QStringLiteral("řø"));
    // The suffix also wins over a charset that disagrees: \f3 says 161 but is named Baltic, and
    // 0xC0 becomes U+0104. In \f4 the \fcharset0 comes after the name and still does not undo the
    // Hebrew suffix. An unknown suffix such as BlaBla changes nothing, so \f5 reads 0xC0 as
    // U+00C0.
    row("a font name's charset suffix says its code page",
        "{\\rtf1\\ansi{\\fonttbl{\\f1 Arial CE;}{\\f2 Arial Cyr;}{\\f3\\fcharset161 Arial Baltic;}"
        "{\\f4 Arial (Hebrew);\\fcharset0}{\\f5 Arial "
        "BlaBla;}}\\f1\\'c0\\f2\\'c0\\f3\\'c0\\f4\\'e0\\f5\\'c0}",
        QStringLiteral("\u0154\u0410\u0104\u05d0\u00c0"));
    // The body has no \f, so the charset has to come from the font that \deff0 names, although
    // \deff is read before the font table defines that font.
    row("default font charset", "{\\rtf1\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'cf}",
        QStringLiteral("П"));
    // Closing the inner group restores the decoder along with the font: 0xCF is П inside the group
    // and Ï after it.
    row("charset restored with the group",
        "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\f0{\\f1\\'cf}\\'cf}",
        QStringLiteral("ПÏ"));
    // \dbch\af1 makes the following bytes belong to font 1, so 0x93 0xFA is one cp932 character
    // although \f still names the single-byte font 0.
    row("double-byte run in its double-byte font's code page",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset128 MS Mincho;}}"
        "\\loch\\f0\\dbch\\af1 \\'93\\'fa\\loch a}",
        QStringLiteral("日a"));
    // \f inside the \dbch run names font 1 for decoding, and \loch does not take that back: both
    // D6 D0 and, after \loch, CE C4 are read as GBK pairs. \plain and a new \f0 end it, so a
    // single D6 then gives U+00D6 both times.
    row("bytes in the font that \\f named in a double-byte run, until another \\f",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}{\\f1\\fcharset134 SimSun;}}\\f0 "
        "\\dbch\\f1 {\\b x}\\'d6\\'d0\\loch\\'ce\\'c4\\plain\\'d6\\dbch\\f1 {y}\\f0\\'d6}",
        QStringLiteral("x\u4e2d\u6587\u00d6y\u00d6"));
    row("cp932 pairs", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}", QStringLiteral("日本"));
    // The second byte of a cp932 pair can be 0x5C, the backslash. Writers escape it as \\, so the
    // escaped backslash has to complete the pair 83 5C instead of becoming a character of its own.
    row("cp932 trail byte as escaped backslash", "{\\rtf1\\ansi\\ansicpg932 \\'83\\\\x}",
        QStringLiteral("ソx"));
    // The trail byte may come as \'5c or as a plain letter. In \'83A the letter A is byte 0x41 and
    // completes the pair 83 41, which is ア. Treating plain letters as finished text would break
    // the pair.
    row("cp932 trail byte as literal", "{\\rtf1\\ansi\\ansicpg932 \\'83\\'5c\\'83A}",
        QStringLiteral("ソア"));
    row("cp936 through fcharset 134",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'d6\\'d0\\'ce\\'c4}",
        QStringLiteral("中文"));
    row("cp949", "{\\rtf1\\ansi\\ansicpg949 \\'c7\\'d1\\'b1\\'b9}", QStringLiteral("한국"));
    row("cp950", "{\\rtf1\\ansi\\ansicpg950 \\'a4\\'a4\\'a4\\'e5}", QStringLiteral("中文"));
    // Windows puts Big5's user-defined pairs in the private use area; this one is Symbol's bullet.
    row("cp950 user-defined pair", "{\\rtf1\\ansi\\ansicpg950 \\'84\\'68\\'a4\\'a4}",
        QStringLiteral("\uf0b7中"));
    // The three groups of bytes are sequences of two, three and four bytes, the last one outside
    // the basic plane. \fcharset1 on the font leaves the document's code page in force.
    row("UTF-8 as the document's code page",
        "{\\rtf1\\ansi\\ansicpg65001{\\fonttbl{\\f0\\fcharset1 Arial;}}\\f0 "
        "\\'c3\\'a5 \\'e4\\'b8\\'ad \\'f0\\'9f\\'98\\'80}",
        QStringLiteral("å 中 \U0001F600"));
    // \cpg wins over \fcharset: read in the code page of charset 128, these six bytes would not
    // give the two characters expected here.
    row("UTF-8 as a font's code page",
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128\\cpg65001 Arial Unicode MS;}}\\f0 "
        "\\'e4\\'b8\\'ad\\'e5\\'9c\\'8b}",
        QStringLiteral("中國"));
    // A broken sequence gives one U+FFFD however many bytes it had: E4 B8 before the space gives
    // one. A continuation byte without a lead gives one as well. The closing brace after C3 breaks
    // the sequence, so the A5 behind it counts as stray and does not complete å.
    row("UTF-8 sequences broken off",
        "{\\rtf1\\ansi\\ansicpg65001 \\'c3x\\'80\\'e4\\'b8 y{\\'c3}\\'a5z}",
        QStringLiteral("\ufffdx\ufffd\ufffd y\ufffd\ufffdz"));
    // A character that a group or a \uN cuts off still shows that something stood there.
    row("double-byte characters cut off",
        "{\\rtf1\\ansi\\ansicpg932 a{\\'93}\\'fab\\'93\\u26085?c\\'93{x}d}",
        QStringLiteral("a\ufffd\u70bb\ufffd\u65e5c\ufffdxd"));
    row("Mac Japanese through ansicpg 10001", "{\\rtf1\\mac\\ansicpg10001 \\'93\\'fa\\'96\\'7b}",
        QStringLiteral("日本"));
    row("Mac Japanese through fcharset 78",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset78 Osaka;}}\\f0 \\'93\\'fa}", QStringLiteral("日"));
    // 0x8E is é in Mac Roman but Ž in Windows-1252, so the row fails if the charset is not
    // honoured.
    row("Mac Roman through fcharset 77",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset77 Helvetica;}}\\f0 caf\\'8e}", QStringLiteral("café"));
    row("Mac Cyrillic through fcharset 89",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset89 Charcoal CY;}}\\f0 \\'80\\'e0}", QStringLiteral("Аа"));
    // The C library has no Mac Hebrew; ISO 8859-8 has its letters in the same places.
    row("Mac Hebrew through fcharset 83",
        "{\\rtf1{\\fonttbl{\\f0\\fcharset83 Raanana;}}\\f0 \\'f9\\'ec\\'e5\\'ed}",
        QStringLiteral("שלום"));
    row("cp1255 Hebrew", "{\\rtf1\\ansi\\ansicpg1255 \\'f9\\'ec\\'e5\\'ed}",
        QStringLiteral("שלום"));
    row("cp1256 Arabic", "{\\rtf1\\ansi\\ansicpg1256 \\'d3\\'e1\\'c7\\'e3}",
        QStringLiteral("سلام"));
    // A symbol font's byte is moved up by 0xF000, so 0xB7 becomes U+F0B7. It stays in the private
    // use area in body text; list labels are treated otherwise, as the list rows show.
    row("symbol font to private use", "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 \\'b7}",
        QStringLiteral("\uf0b7"));
    row("unicode with one fallback", "{\\rtf1 \\u8364?x}", QStringLiteral("€x"));
    // A hex escape counts as one replacement character, not as its four characters in the file.
    row("unicode fallback as hex", "{\\rtf1 \\u8220\\'93x}", QStringLiteral("“x"));
    row("uc2 skips two", "{\\rtf1\\uc2 \\u26085\\'93\\'fax}", QStringLiteral("日x"));
    row("uc0 skips nothing", "{\\rtf1\\uc0 \\u26085 x}", QStringLiteral("日x"));
    // The count of 2 holds inside the group, where both a and b are skipped. After the group it is
    // 1 again, so b remains.
    row("uc belongs to the group", "{\\rtf1{\\uc2 \\u26085 ab}\\u26085 ab}",
        QStringLiteral("日日b"));
    // Two of the three characters to skip are still outstanding when the group closes. The skip
    // ends there; carried on, it would eat b and c.
    row("fallback stops at a group end", "{\\rtf1\\uc3{\\u26085 a}bc}", QStringLiteral("日bc"));
    row("negative unicode", "{\\rtf1 \\u-3913 ?}", QStringLiteral("\uf0b7"));
    // The halves are -10179 + 65536 = 0xD83D and -8704 + 65536 = 0xDE00. The replacement character
    // between them is skipped and must not part the pair, which joins to U+1F600.
    row("surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", QStringLiteral("😀"));
    row("unpaired surrogate", "{\\rtf1 \\u-10179?x}", QStringLiteral("\ufffdx"));
    row("field result shown",
        "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}", "link");
    // AbiWord stars the result.
    row("starred field result shown",
        "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\*\\fldrslt link}} end}",
        "link end");
    // Fields with nothing in their result show what their instruction says they show.
    row("MACROBUTTON shows its text",
        "{\\rtf1 a {\\field{\\*\\fldinst MACROBUTTON NoMacro [Your name]}{\\fldrslt }} b}",
        "a [Your name] b");
    // The text begins after the macro's name and goes on into nested groups. The \* MERGEFORMAT
    // switch in the instruction is not part of it. The C++ string's four backslashes are an
    // escaped backslash in the RTF, hence a switch of the field and not a starred destination.
    row("MACROBUTTON without a result",
        "{\\rtf1 {\\field{\\*\\fldinst {MACROBUTTON Go \\\\* MERGEFORMAT {\\b Click}}}}}", "Click");
    // The inner field adds its result 7 at its place in the outer text, while its own instruction
    // and switch stay hidden.
    row("a field in the MACROBUTTON's text shows its result",
        "{\\rtf1 {\\field{\\*\\fldinst MACROBUTTON Ref ("
        "{\\field{\\*\\fldinst SEQ Eq \\\\* Arabic}{\\fldrslt 7}})}}}",
        "(7)");
    // No space parts the target from the nested field. The doubled backslashes make \r and \n
    // reach the reader as control words, not as line ends, and they add no text.
    row("GOTOBUTTON shows the field right after its target",
        "{\\rtf1 toc1\\tab{\\field{\\*\\fldinst GOTOBUTTON _Toc1\\r\\n"
        "{\\field{\\*\\fldinst PAGEREF _Toc1}{\\fldrslt 3}}}}}",
        "toc1\t3");
    // Word draws an EQ field from its instruction; "combined characters" are several in one
    // place, which text shows one after another.
    row("EQ field combining characters shows them",
        "{\\rtf1 a{\\field{\\*\\fldinst eq \\\\o(\\\\s\\\\up 5(X),\\\\s\\\\do -2(Y\\\\,Z))}"
        "{\\fldrslt }}b}",
        "aXY,Zb");
    row("EQ fields raising or lowering characters show them",
        "{\\rtf1 a{\\field{\\*\\fldinst EQ \\\\s\\\\do5(1)}{\\fldrslt }}b"
        "{\\field{\\*\\fldinst eq \\\\s\\\\up8(2)\\\\s\\\\do4(3)}{\\fldrslt }}c}",
        "a1b23c");
    // Switch letters count in either case, so \O works as \o does. The nested SYMBOL field with
    // its empty result adds nothing to the expected text. In the second field \ac goes with \o and
    // the raised ^ follows the e.
    row("EQ field striking characters over each other shows them",
        "{\\rtf1 b{\\field{\\*\\fldinst EQ \\\\O(\\u1086?, {\\up6 {\\field{\\*\\fldinst SYMBOL 162 "
        "\\\\f \"Symbol\" \\\\h}{\\fldrslt }}})}{\\fldrslt }}l {\\field{\\*\\fldinst eq "
        "\\\\o\\\\ac(e,"
        "\\\\s\\\\up6(^))}{\\fldrslt }}}",
        QStringLiteral("b\u043el e^"));
    // The raised element is the reading, which is left out, and the base text 漢字 remains. The jc,
    // Font and hps switches before the \o must not appear as text either.
    row("a phonetic guide shows its base text",
        "{\\rtf1 a{\\field{\\*\\fldinst EQ \\\\* jc2 \\\\* \"Font:MS Mincho\" \\\\* hps10 "
        "\\\\o\\\\ad(\\\\s\\\\up 9(\\u12363?\\u12435?),\\u28450?\\u23383?)}{\\fldrslt }}b}",
        QStringLiteral("a\u6f22\u5b57b"));
    row("other EQ fields without a result show nothing",
        "{\\rtf1 a{\\field{\\*\\fldinst eq \\\\f(1,2)}{\\fldrslt }}b}", "ab");
    row("EQ field with a result shows the result",
        "{\\rtf1 {\\field{\\*\\fldinst eq \\\\o(\\\\s\\\\up 5(X),\\\\s\\\\do 2(Y))}{\\fldrslt R}}}",
        "R");
    // The counter starts at 1 and \page raises it, so the first PAGE gives 1 and \chpgn gives 2.
    // PAGEREF without a result adds nothing, which leaves two spaces side by side. The last PAGE
    // has a result of its own and shows 9, whatever the counter says. \page right after \par adds
    // no line break.
    row("page numbers without a result, by the page breaks before them",
        "{\\rtf1 p{\\field{\\*\\fldinst PAGE}{\\fldrslt }}\\par\\page q \\chpgn  "
        "{\\field{\\*\\fldinst PAGEREF x}{\\fldrslt }} {\\field{\\*\\fldinst PAGE}{\\fldrslt 9}}}",
        "p1\nq 2  9");
    // The field gives the real bullet U+2022, where the same glyph typed as a byte in a Symbol
    // font would stay U+F0B7.
    row("SYMBOL without a result", "{\\rtf1 {\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\"}}}",
        QStringLiteral("\u2022"));
    row("a result wins over the instruction",
        "{\\rtf1 {\\field{\\*\\fldinst MACROBUTTON x shown}{\\fldrslt kept}}}", "kept");
    // Destinations without a star, such as \header and \info, have to be known by name to be
    // skipped. An unknown starred one is skipped for its star, together with the groups nested in
    // it.
    row("skipped destinations",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 "
        "Normal;}}{\\info{\\title T}{\\author A}}{\\header H}{\\footer F}{\\*\\generator G;}"
        "{\\*\\unknown {nested} U}body}",
        "body");
    row("Word 6 heading numbers are no text, starred or not",
        "{\\rtf1 {\\*\\pnseclvl1\\pnucrm{\\pntxta .}}{\\pnseclvl2\\pnlcltr{\\pntxta )}}a}", "a");
    // A star before a destination the reader knows does not hide it. The data is a single byte and
    // no valid picture, yet a picture object still marks the place.
    row("starred known destination", "{\\rtf1 {\\*\\shppict{\\pict\\pngblip 00}}x}",
        QStringLiteral("\ufffcx"));
    // What readers without shapes show of a floating picture stands where the shape is anchored.
    row("a shape's fallback within its paragraph",
        "{\\rtf1 L{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 75}}}{\\shprslt\\par\\pard\\pvpara"
        "{\\pict\\pngblip 00}\\par}}orem\\par next}",
        QStringLiteral("L\ufffcorem\nnext"));
    // The document has no floating text: a text box is shown only where the body has no text
    // at all, in place of its shape, and then once, not again as its shape's fallback.
    row("text boxes beside body text not shown",
        "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt box\\par}}}b}",
        "ab");
    // The first shape holds "one" twice, as its text and in its fallback, and it is shown once.
    // The second box is found inside a group of shapes. The last two line feeds come from the
    // body's own empty paragraph and the end that follows its \par.
    row("a document all in text boxes shows their text",
        "{\\rtf1 \\pard {\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt one\\par}}"
        "{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext one\\par}}}}{\\shpgrp{\\*\\shpinst{\\shp"
        "{\\*\\shpinst{\\shptxt two\\par}}}}}\\par}",
        "one\ntwo\n\n");
    // A picture does not count as body text, so the text box is still shown. The second shape has
    // a picture property and no text, and there the fallback is what stands for it.
    row("a picture shape's fallback still shown beside text boxes",
        "{\\rtf1 {\\shp{\\*\\shpinst{\\shptxt box\\par}}}{\\shp{\\*\\shpinst{\\sp{\\sn pib}}}"
        "{\\shprslt{\\pict\\pngblip 00}}}}",
        QStringLiteral("box\n\ufffc"));
    row("an old drawing object's text box", "{\\rtf1 {\\*\\do\\dptxbx{\\dptxbxtext old\\par}}}",
        "old\n");
    row("nonshppict skipped", "{\\rtf1 {\\nonshppict{\\pict\\wmetafile8 00}}x}", "x");
    // After \bin6 and its delimiter come six raw bytes, }{\par, and they neither close a group nor
    // start a paragraph. The brace after them closes the destination.
    row("bin data is never markup", "{\\rtf1 {\\*\\shprslt\\bin6 }{\\par}a}b}", "ab");
    // Skipping a group has to honour \bin as well: the first three braces are data and the fourth
    // closes the group. Counting all of them would end the document before b.
    row("bin inside a skipped group", "{\\rtf1 a{\\*\\x \\bin3 }}}}b}", "ab");
    row("upr keeps the unicode part", "{\\rtf1 {\\upr{\\*\\x ansi}{\\*\\ud{\\uc0 \\u26085 }}}}",
        QStringLiteral("日"));
    row("list label kept", "{\\rtf1 {\\listtext 1.\\tab}item}", "1.\titem");
    // A label that stands before the header's tables belongs to no paragraph of the body, so both
    // labels here are dropped, also the one between two tables.
    row("list label before the header's tables dropped",
        "{\\rtf1{\\pntext 1.\\tab}{\\fonttbl{\\f0 Arial;}}{\\listtext 2.\\tab}{\\colortbl;}\\pard "
        "item}",
        "item");
    // Word frames a drop cap as a paragraph of its own.
    row("drop cap begins its paragraph",
        "{\\rtf1 \\pard\\dropcapli3\\dropcapt1\\fs96 S\\par\\pard\\fs24 hould\\par next}",
        "Should\nnext");
    // Footnotes count in lower-case letters and endnotes in upper-case Roman numbers. The mark
    // stands before the note's group, and \ftnalt in that group is what makes it an endnote, so
    // the kind is known only from what follows. Footnotes a and b enclose endnote I, and the star
    // on \footnote or a space before \ftnalt makes no difference.
    row("footnotes and endnotes counted apart",
        "{\\rtf1\\ftnnalc\\aftnnruc a{\\super\\chftn}{\\footnote{\\super\\chftn} f} "
        "b{\\super\\chftn}\r\n{\\footnote\\ftnalt{\\super\\chftn} e} "
        "c{\\super\\chftn}{\\*\\footnote x} d{\\super\\chftn}{\\footnote \\ftnalt y}}",
        "aa bI cb dII");
    // The \chftn inside the note repeats the mark and goes away with the note, so it must not move
    // the counter on.
    row("footnote body dropped, mark kept",
        "{\\rtf1 see{\\super\\chftn}{\\footnote{\\super\\chftn} note} on}", "see1 on");
    // The leading line feed is the empty paragraph that stands before a table at the start of a
    // document. Each cell is a paragraph of its own, and \row adds none.
    row("table cells apart",
        "{\\rtf1 \\trowd\\cellx100\\cellx200\\intbl a\\cell b\\cell\\row\\pard after}",
        "\na\nb\nafter");
    // 0x01 is dropped while 0x7F is kept. The string is split because a C++ hex escape takes every
    // hex digit after it: written together, \x7fc would be one escape.
    row("literal tab, control bytes dropped",
        "{\\rtf1 a\tb\x01\x7f"
        "c}",
        "a\tb\x7f"
        "c");
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// Each row must be accepted and keep the text that can still be told from markup. None of them
// expects the reader to refuse the input.
void TestRtfReader::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // Takes a QByteArray, unlike the helper in text_data(), so that rows can join very long pieces
    // at run time.
    auto row = [](const char *name, const QByteArray &rtf, const QString &expected) {
        QTest::newRow(name) << rtf << expected;
    };
    // End of input closes the groups still open. An escape cut short, as \'4 or a lone backslash
    // in the next rows, is dropped without touching the text before it.
    row("truncated", "{\\rtf1 {\\b abc", "abc");
    row("truncated in hex", "{\\rtf1 ab\\'4", "ab");
    row("truncated after backslash", "{\\rtf1 ab\\", "ab");
    row("truncated in pict", "{\\rtf1 a{\\pict\\pngblip 89504e", QStringLiteral("a\ufffc"));
    // Two closing braces end more groups than are open, yet another brace follows later in the
    // file, so the text up to that one still belongs to the document.
    row("stray closing braces", "{\\rtf1 a}} b}", "a b");
    // What follows the file's last brace is no document: bytes of a buffer, a signature.
    row("bytes after the last brace", "{\\rtf1 a\\par}\r\n\xef\xbf\xbd\x11 @joe", "a\n");
    row("list table entry in the body",
        "{\\rtf1 {\\list{\\listlevel{\\leveltext \\'02\\'00.;}}{\\listname L;}\\listid1}"
        "{\\listoverride\\listid1\\ls1}a}",
        "a");
    row("generator without its star", "{\\rtf1 {\\generator Some Library 1.0;}a}", "a");
    row("invalid hex counts as fallback", "{\\rtf1 x\\u345\\'3?x\\par}", QStringLiteral("xřx\n"));
    row("invalid hex alone", "{\\rtf1 a\\'zzb}", "ab");
    // The count reaches far past the end of the input, so the data is taken to end with the input.
    // The number also exceeds 32 bits and must not wrap round to a small or negative count.
    row("huge bin count", "{\\rtf1 a\\bin99999999999 {}}}", "a");
    row("negative bin count", "{\\rtf1 a\\bin-5 b}", "ab");
    // Both numbers overflow 32 bits. The size must do no harm to the text, and a code that is no
    // character becomes U+FFFD, with its replacement character skipped as usual.
    row("huge parameter", "{\\rtf1 \\fs999999999999999999 a\\u99999999999 ?b}",
        QStringLiteral("a\ufffdb"));
    row("long control word", "{\\rtf1 \\" + QByteArray(100000, 'x') + " a}", "a");
    // The closing brace is not a trail byte, although a lead byte waits for one. It ends the
    // group, the half character becomes U+FFFD, and x is still read.
    row("lone lead byte", "{\\rtf1\\ansicpg932 \\'93}x}", QStringLiteral("\ufffdx"));
    // With neither the charset nor the code page known, the byte is read as Windows-1252.
    row("unknown charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset99\\cpg99999 X;}}\\f0 \\'e9}",
        QStringLiteral("é"));
    // The text before a stray \\cell stays in the body; nothing is lost.
    row("cell without row or intbl", "{\\rtf1 a\\cell b}", "a\n\nb");
    row("row without cells", "{\\rtf1 \\row a}", "a");
    // A million groups would exhaust the call stack of a parser that calls itself for each one.
    // The text after them checks that the braces are still counted correctly on the way out.
    row("deep nesting",
        QByteArray("{\\rtf1 ") + QByteArray(1000000, '{') + "deep" + QByteArray(1000000, '}') +
            " end}",
        "deep end");
    row("deep skipped nesting", QByteArray("{\\rtf1 {\\*\\x ") + QByteArray(1000000, '{') + "}",
        "");
    row("deep nesting unclosed", QByteArray("{\\rtf1 ") + QByteArray(1000000, '{') + "x", "x");
    // Past the depth limit a skipped destination skips its own group only.
    row("skipped destination past the depth limit",
        QByteArray("{\\rtf1 ") + QByteArray(5000, '{') + "a{\\*\\x hidden{more}}b{\\info c}d" +
            QByteArray(5000, '}') + " end}",
        "abd end");
}

void TestRtfReader::malformed()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

void TestRtfReader::formats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("runs");
    // Leaves the outer group open; the row helper adds the body and the closing brace. The colour
    // table begins with an empty entry, so \cf1 is red, \cf2 is blue and \cf0 means no colour.
    const QByteArray head = "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    auto row = [&](const char *name, const char *body, const char *runs) {
        QTest::newRow(name) << head + body + "}" << QString::fromUtf8(runs);
    };
    row("defaults: font 0 at 12 pt", "a", "a=Arial 12");
    // \fs counts half points, so 21 is 10.5 pt.
    row("half points", "\\fs21 a", "a=Arial 10.5");
    row("font change", "\\f1 a", "a=Courier New 12");
    row("toggles", "\\b a\\b0\\i b\\i0\\strike c\\strike0 d",
        "a=Arial 12 b\nb=Arial 12 i\nc=Arial 12 s\nd=Arial 12");
    // The digits are Qt's underline styles: 1 single, 2 dashed, 3 dotted, 4 and 5 dash-dot and
    // dash-dot-dot, 6 wave. A double underline becomes a single one, so a and b fall into one run.
    row("underline kinds",
        "\\ul a\\uldb b\\uld c\\uldash d\\uldashd e\\uldashdd f\\ulwave g\\ulnone h",
        "ab=Arial 12 u1\nc=Arial 12 u3\nd=Arial 12 u2\ne=Arial 12 u4\n"
        "f=Arial 12 u5\ng=Arial 12 u6\nh=Arial 12");
    row("ul0 ends underline", "\\ul a\\ul0 b", "a=Arial 12 u1\nb=Arial 12");
    row("super and sub", "\\super a\\nosupersub b\\sub c",
        "a=Arial 12 sup\nb=Arial 12\nc=Arial 12 sub");
    row("capitals", "\\caps a\\caps0\\scaps b", "a=Arial 12 caps\nb=Arial 12 scaps");
    // \cf0 and \highlight0 take the colour away. \highlight, \cb and \chcbpat set the same
    // background, so the later one replaces the earlier: d is red through \cb1 and e is blue
    // through \chcbpat2.
    row("colours", "\\cf1 a\\cf0 b\\highlight2 c\\highlight0\\cb1 d\\chcbpat2 e",
        "a=Arial 12 fg#ff0000\nb=Arial 12\nc=Arial 12 bg#0000ff\nd=Arial 12 bg#ff0000\n"
        "e=Arial 12 bg#0000ff");
    row("colour index out of range", "\\cf9 a", "a=Arial 12");
    row("group scoping", "{\\b\\f1\\fs40 a}b", "a=Courier New 20 b\nb=Arial 12");
    // Paragraph and character styles are numbered apart. If \cs62 overwrote \s62 in a shared
    // table, a and b would lose their 10 pt and be raised.
    row("a paragraph style and a character style of one number",
        "{\\stylesheet{\\s62\\fs20 bibitem;}{\\*\\cs62\\super footnote reference;}}"
        "\\s62 a{\\cs62\\super 1}\\par\\pard\\plain\\s62 b",
        "a=Arial 10\n1=Arial 10 sup\nb=Arial 10");
    // The name's characters are gathered across the inner groups until the semicolon outside them,
    // and 24494 and 36719 give U+5FAE and U+8F6F. The second entry has no semicolon and ends with
    // its group instead.
    QTest::newRow("a font name of characters in groups of their own")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset134 {\\uc1\\u24494 ?}{\\uc1\\u36719 ?};}"
                      "{\\f2 Arial}}\\f1 a\\f2 b}")
        << QStringLiteral("a=\u5fae\u8f6f 12\nb=Arial 12");
    QTest::newRow("a font name in quotes")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1 \"Microsoft YaHei UI\";}}\\f1 a}")
        << QStringLiteral("a=Microsoft YaHei UI 12");
    // A character style's properties are written out after it; it adds nothing of its own.
    row("a paragraph style's character properties, not a character style's",
        "{\\stylesheet{\\fs20 Normal;}{\\s1\\b\\fs28\\f1 Heading;}{\\*\\cs2\\i\\cf1 Emphasis;}}"
        "\\s1 a\\pard\\plain\\s0 b{\\cs2 c}\\s7 d",
        "a=Courier New 14 b\nbcd=Arial 10");
    // A second font table adds to the one in the head and does not replace it. The suffix is taken
    // off the family name, but the charset still decodes the bytes: F8 is ř and CF is П.
    row("Word's charset suffix is no part of the family",
        "{\\fonttbl{\\f2\\fcharset238 Times New Roman CE;}{\\f3\\fcharset204 Arial Cyr;}}"
        "\\f2 \\'f8\\f3 \\'cf",
        "\u0159=Times New Roman 12\n\u041f=Arial 12");
    // Properties are collected along the chain: style 3 has italic itself, bold from style 1 and
    // 10 pt from style 0. Changing from \s1 to \s2 without \plain must also take style 1's bold
    // away again, so b is plain 12 pt.
    row("style based on another has what it does not set itself",
        "{\\stylesheet{\\fs20 Normal;}{\\s1\\b\\sbasedon0 Heading;}{\\s2\\fs24\\sbasedon0 Body;}"
        "{\\s3\\i\\sbasedon1 Quote;}}\\s1 a\\s2 b\\s3 c",
        "a=Arial 10 b\nb=Arial 12\nc=Arial 10 b i");
    // What a style gave is replaced by the next style, what the text set is not. The italic set
    // before \s17 stays, and style 2's b is 12 pt because the 11 pt came from style 17's group. In
    // the last part \b0 and \fs24 are the text's own, so \s17 cannot bring d to 11 pt.
    row("a paragraph style leaves what the text set itself",
        "{\\stylesheet{\\fs20 Normal;}{\\s17\\fs22\\sbasedon0 Body;}{\\s2\\b Heading;}}"
        "{\\i {\\s17 a}}\\s2 b\\s17 c\\plain\\s2\\b0\\fs24 {\\s17 d}",
        "a=Arial 11 i\nb=Arial 12 b\nc=Arial 11\nd=Arial 12");
    // The base is not known yet when style 1 is read, so it has to be looked up after the whole
    // style sheet is there.
    row("style based on one defined after it",
        "{\\stylesheet{\\s1\\b\\sbasedon2 Heading;}{\\s2\\f1 Normal;}}\\s1 a",
        "a=Courier New 12 b");
    // The chain of bases runs in a circle and following it must end. Each style gets its own
    // property and the other's, so both letters are bold and italic.
    row("styles based on each other",
        "{\\stylesheet{\\s1\\b\\sbasedon2 A;}{\\s2\\i\\sbasedon1 B;}}\\s1 a\\s2 b",
        "ab=Arial 12 b i");
    // \cs3 is looked up among the character styles, where there is no 3. Taking the paragraph
    // style of that number instead would underline the text and bring it to 10 pt.
    row("character style naming a paragraph style does nothing",
        "{\\stylesheet{\\s3\\fs20\\ul Hyperlink;}}\\fs28{\\cs3 a}", "a=Arial 14");
    // The table style has no \s number, just as the entry for style 0 has none. \ts has to be
    // recognised, or its 15 pt would replace the 10 pt of style 0.
    row("table style leaves style 0 alone",
        "{\\stylesheet{\\fs20 Normal;}{\\*\\ts11\\fs30 Normal Table;}}\\s0 a", "a=Arial 10");
    row("plain resets", "\\b\\i\\f1\\fs40\\cf1 a\\plain b",
        "a=Courier New 20 b i fg#ff0000\nb=Arial 12");
    row("pard keeps character state", "\\b a\\pard b", "ab=Arial 12 b");
}

// Word gives a character a font for single-byte text and one for double-byte (East Asian)
// text; \loch, \hich and \dbch say which of them \f and \af set.
void TestRtfReader::doubleByteFonts_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("runs");
    // Fonts 0 and 1 stand for the single-byte side and font 2 for the double-byte side. As in
    // formats_data(), the row helper closes the group that is left open here.
    const QByteArray head =
        "{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 MS Mincho;}}";
    auto row = [&](const char *name, const char *body, const char *runs) {
        QTest::newRow(name) << head + body + "}" << QString::fromUtf8(runs);
    };
    // The last marker is \loch, so \f1 sets the single-byte font, while the \af2 given after \dbch
    // is remembered. The character then decides: ideographs take font 2 though the run is a \loch
    // one.
    row("East Asian text in the associated double-byte font",
        "\\loch\\af1\\hich\\af1\\dbch\\af2\\loch\\f1 ab \\u26085?\\u26412?",
        "ab =Courier New 12\n日本=MS Mincho 12");
    // In a \dbch run ASCII keeps the single-byte font, so y is in font 1. The curly quote is no
    // ideograph, but it is not ASCII either and goes with the run into font 2.
    row("font of a double-byte run, but for ASCII",
        "\\f1 x{\\loch\\af1\\dbch\\f2 \\u26085?y\\u8220?}z",
        "x=Courier New 12\n日=MS Mincho 12\ny=Courier New 12\n“=MS Mincho 12\nz=Courier New 12");
    row("East Asian text without a double-byte font", "\\f1 \\u26085?", "日=Courier New 12");
    // Even an empty group ends the run. The quote after it is the same character as before and
    // takes the single-byte font, since such a character follows its run and not its script.
    row("a group ends the double-byte run", "\\f1\\dbch\\f2 \\u8220?{}\\u8220?",
        "“=MS Mincho 12\n“=Courier New 12");
    row("plain forgets the double-byte font",
        "\\dbch\\af2\\loch\\f1 \\u26085?\\plain\\f1 \\u26412?",
        "日=MS Mincho 12\n本=Courier New 12");
    // After \rtlch the \af names the font for right-to-left text. Kept as a double-byte font, it
    // would put the ideograph in font 2.
    row("associated font of right-to-left text not kept", "\\f1\\rtlch\\af2\\ltrch \\u26085?",
        "日=Courier New 12");
    // Without \loch, \hich or \dbch before it, \af sets the font of the text just as \f does, with
    // or without \ltrch.
    row("associated font of an unmarked run", "{\\af1 x}{\\ltrch\\af1 y}", "xy=Courier New 12");
    // The spaces after 日 and 本 stay in the double-byte font, which keeps the line one run. The
    // space at the start of the second paragraph has no character before it there and takes the
    // single-byte font.
    row("spaces go with the character before them",
        "\\dbch\\af2\\loch\\f1 \\u26085? \\u26412? x\\par  y",
        "日 本 =MS Mincho 12\nx=Courier New 12\n y=Courier New 12");
    // The halves are 0xD840 and 0xDC0B, together U+2000B. The font is chosen for the joined
    // character, so both halves must land in one run.
    row("surrogate pair of an ideograph", "\\dbch\\af2\\loch\\f1 a\\u-10176?\\u-9205?",
        "a=Courier New 12\n\U0002000B=MS Mincho 12");
    row("style's double-byte font",
        "{\\stylesheet{\\loch\\f1\\hich\\af1\\dbch\\af2 Normal;}}\\s0 a\\u26085?",
        "a=Courier New 12\n日=MS Mincho 12");
}

void TestRtfReader::doubleByteFonts()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, runs);
    QCOMPARE(readRuns(rtf), runs);
}

void TestRtfReader::formats()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, runs);
    QCOMPARE(readRuns(rtf), runs);
}

void TestRtfReader::paragraphs_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("blocks");
    // The expected text has one entry per paragraph, parted by bars: a letter for the alignment
    // and then the indents that are not zero.
    QTest::newRow("alignments") << QByteArray("{\\rtf1 \\qc a\\par\\qr b\\par\\qj c\\par\\ql d}")
                                << "C|R|J|L";
    // Lengths in RTF are twips, 1440 to the inch, and the document counts 96 pixels to the inch,
    // so 15 twips are one pixel: 720 becomes 48. \pard clears the alignment and the indent
    // together.
    QTest::newRow("pard resets") << QByteArray("{\\rtf1 \\qc\\li720 a\\par\\pard b}") << "C li48|L";
    // Divided by 15, the values give 96, 48 and -24. A negative \fi is a hanging first line and
    // keeps its sign.
    QTest::newRow("indents") << QByteArray("{\\rtf1 \\li1440\\ri720\\fi-360 a}")
                             << "L li96 ri48 fi-24";
    // A paragraph takes the properties in force at its \par, not those at its first character.
    // \pard has cleared \qc by then and \qr stands. The group's end then restores the default, so
    // b is left-aligned.
    QTest::newRow("properties at the paragraph end")
        << QByteArray("{\\rtf1 {a\\qc\\pard\\qr\\par}b}") << "R|L";
    QTest::newRow("last paragraph without par") << QByteArray("{\\rtf1 \\qc a}") << "C";
}

void TestRtfReader::paragraphs()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, blocks);
    QTextDocument doc;
    QVERIFY(Rtf::read(rtf, &doc));
    QCOMPARE(describeBlocks(doc), blocks);
}

// Long enough that the text goes into the document in several pieces; runs, paragraph
// properties and the format of each paragraph mark must come out as read.
void TestRtfReader::longDocumentKeepsEveryRun()
{
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\fs20 ";
    QStringList runs, blocks, marks;
    const int paragraphs = 1500;
    for (int i = 0; i < paragraphs; ++i) {
        // Alignment changes after every seven paragraphs, so stretches of equal paragraph format
        // of a length unlike the five-step rhythm of the bold ends cross each other at varying
        // places.
        const bool centred = i / 7 % 2;
        const bool endsBold = i % 5 == 0;
        const QString n = QString::number(i);
        // Each doubled space is a delimiter followed by one space of text. The paragraph ends
        // before \b0, so where a bold "!" closes it, the paragraph mark is bold too. The next
        // paragraph starts with bold already off.
        rtf += QByteArray(centred ? "\\pard\\qc " : "\\pard ") + "\\cf1 [" + n.toLatin1() +
               "]\\cf0  \\b <" + n.toLatin1() + ">\\b0  said " + n.toLatin1() +
               (endsBold ? "\\b !" : "") + "\\par\\b0 ";
        // The space between the coloured and the bold part is a run of its own, because its format
        // differs from both neighbours. Paragraph 0 thus gives "[0]", " ", "<0>", " said 0" and
        // then the bold "!".
        runs << "[" + n + "]=Arial 10 fg#ff0000"
             << " =Arial 10"
             << "<" + n + ">=Arial 10 b"
             << " said " + n + "=Arial 10";
        if (endsBold)
            runs << "!=Arial 10 b";
        blocks << (centred ? "C" : "L");
        marks << (endsBold ? "Arial 10 b" : "Arial 10");
    }
    rtf += "}";
    QTextDocument doc;
    QVERIFY(Rtf::read(rtf, &doc));
    // The last \par opens one more paragraph, which stays empty. It shows as the extra "|L" below:
    // paragraph 1499 is left-aligned, as 1499 / 7 is 214 and even, and the properties carry over.
    QCOMPARE(doc.blockCount(), paragraphs + 1);
    QCOMPARE(describeRuns(doc), runs.join(QLatin1Char('\n')));
    QCOMPARE(describeBlocks(doc), blocks.join(QLatin1Char('|')) + "|L");
    QStringList readMarks;
    // In this document the format of a paragraph's mark is found on the block after it, so the
    // loop starts at the second block. The 1501 blocks then give 1500 marks, one for each \par.
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
        readMarks << describe(b.charFormat());
    QCOMPARE(readMarks, marks);
}

// An empty paragraph is as high as its mark: empty lines after a title are not title-sized.
void TestRtfReader::emptyParagraphsTakeTheirMarksFormat()
{
    QTextDocument doc;
    // The first paragraph holds a letter and a picture and is not empty. The four empty ones end
    // under \fs40, \fs20, \fs20 and \fs32, hence 20, 10, 10 and 16 pt. The two after the title
    // must take neither its size nor its bold.
    QVERIFY(Rtf::read(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\fs20 a{\\pict\\pngblip 00}\\par\\fs40\\par"
        "\\pard\\fs48\\b Title\\par"
        "\\pard\\plain\\fs20\\par\\par text\\par\\fs32\\par\\fs20 end}",
        &doc));
    QStringList marks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.text().isEmpty())
            marks << describe(b.charFormat());
    }
    QCOMPARE(marks, QStringList({"Arial 20", "Arial 10", "Arial 10", "Arial 16"}));

    // The same where the text before went into the document in an earlier batch.
    QByteArray longRtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20 ";
    // The text lines are 10 pt and the empty lines between them 20 pt, so an empty line that takes
    // the format of its neighbour instead of its own mark shows up wherever a batch happens to
    // end.
    for (int i = 0; i < 3000; ++i)
        longRtf += "line " + QByteArray::number(i) + "\\par\\fs40\\par\\fs20 ";
    QVERIFY(Rtf::read(longRtf + "}", &doc));
    int wrong = 0;
    // The last block is left out: it is empty too, but it follows the final \fs20 and is 10 pt.
    // Counting the wrong ones gives one comparison at the end instead of thousands.
    for (QTextBlock b = doc.begin(); b.isValid() && b.next().isValid(); b = b.next())
        wrong += b.text().isEmpty() && describe(b.charFormat()) != u"Arial 20";
    QCOMPARE(wrong, 0);
}

// The header has to come first, apart from white space: text before it makes the input no RTF, and
// so does a header cut short. A refused read must leave the text as it was, so the check comes
// before anything is cleared.
void TestRtfReader::notRtfLeavesDocumentAlone()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("keep"));
    QVERIFY(!Rtf::read("plain text {\\rtf1 x}", &doc));
    QVERIFY(!Rtf::read(QByteArray(), &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("keep"));
    QVERIFY(Rtf::isRtf(" \r\n{\\rtf1}"));
    QVERIFY(!Rtf::isRtf("{\\rt"));
}

// Loading replaces the old text and leaves no undo step, or the user could undo back into the
// document that was open before. Undo must be switched on again afterwards for the edits to come.
void TestRtfReader::loadIsNotUndoable()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("before"));
    QVERIFY(Rtf::read("{\\rtf1 after}", &doc));
    QVERIFY(doc.isUndoRedoEnabled());
    QVERIFY(!doc.isUndoAvailable());
    QCOMPARE(doc.toPlainText(), QStringLiteral("after"));
}

void TestRtfReader::lists_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // The fonts differ in how a label's byte is understood: 1, 2 and 5 are symbol fonts with glyph
    // tables of their own, 3 is a text font, and 4 is a symbol font that claims the Japanese
    // charset 128.
    const QByteArray fonts = "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}"
                             "{\\f2\\fcharset2 Wingdings;}{\\f3 Courier New;}"
                             "{\\f4\\fcharset128 OpenSymbol;}{\\f5\\fcharset2 Zapf Dingbats;}}";
    // Word's usual list table: a numbered list (1, 1.1, a) and a bulleted one.
    const QByteArray table =
        "{\\*\\listtable"
        "{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
        "{\\levelnumbers\\'01;}}"
        "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'04\\'00.\\'01.;}"
        "{\\levelnumbers\\'01\\'03;}}"
        "{\\listlevel\\levelnfc4\\levelstartat1\\levelfollow1{\\leveltext\\'02\\'02);}"
        "{\\levelnumbers\\'01;}}\\listid10}"
        "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f1}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\'a7;}{\\levelnumbers;}\\f2}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01o;}{\\levelnumbers;}\\f3}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f1}"
        "{\\listlevel\\levelnfc1\\levelstartat4\\levelfollow2{\\leveltext\\'01\\'04;}"
        "{\\levelnumbers\\'01;}}\\listid20}}"
        "{\\*\\listoverridetable{\\listoverride\\listid10\\ls1}{\\listoverride\\listid20\\ls2}}";
    // Each body runs with the same tables: \ls1 is the numbered list and \ls2 the bulleted one,
    // while \ls9 in the rows below names a list that does not exist.
    auto row = [&](const char *name, const QByteArray &body, const QString &expected) {
        QTest::newRow(name) << "{\\rtf1\\deff0" + fonts + table + body + "}" << expected;
    };
    // A level text starts with its length, and its small byte values stand for the numbers of
    // levels: \'04\'00.\'01. is four characters, the first level's number, a dot, the second's and
    // a dot. The third level has \levelfollow1, so a space follows "a)" where the others have a
    // tab.
    row("numbers from the table, no label text",
        "\\pard\\ls1 a\\par b\\par\\ilvl1 c\\par d\\par\\ilvl2 e\\par\\ilvl0 f",
        "1.\ta\n2.\tb\n2.1.\tc\n2.2.\td\na) e\n3.\tf");
    // Starting on the second level sets the first level to 1 without a paragraph of its own. That
    // number is used up, so the next paragraph on the first level is 2.
    row("a deeper level first starts the levels above it",
        "\\pard\\ls1\\ilvl1 a\\par\\ilvl0 b\\par\\ilvl1 c", "1.1.\ta\n2.\tb\n2.1.\tc");
    // A paragraph on a higher level resets the ones below it: after "2." the second level begins
    // at 1 again and does not go on to 2.
    row("deeper levels start again", "\\pard\\ls1 a\\par\\ilvl1 b\\par\\ilvl0 c\\par\\ilvl1 d",
        "1.\ta\n1.1.\tb\n2.\tc\n2.1.\td");
    row("the table's label wins over the label text",
        "\\pard{\\listtext\\f1 \\'b7\\tab}\\ls2 a\\par{\\listtext 9.\\tab}\\ls1 b",
        QStringLiteral("\u2022\ta\n1.\tb"));
    row("symbol fonts' bullets as characters",
        "\\pard\\ls2 a\\par\\ilvl1 b\\par\\ilvl2 c\\par\\ilvl3 d\\par\\ilvl4 e",
        QStringLiteral("\u2022\ta\n\u25aa\tb\no\tc\n\u2022\td\nIVe"));
    // The text has no pages; a heading's label stays with the heading.
    row("page breaks", "\\pard\\ls1{\\listtext 1.\\tab}{\\page}a\\par\\pard\\ls1 b\\page c",
        QStringLiteral("1.\ta\n2.\tb\u2028c"));
    // A paragraph without text still counts and shows its label. Left out, it would make the next
    // one 2.
    row("empty list paragraph numbered", "\\pard\\ls1 a\\par\\par b", "1.\ta\n2.\t\n3.\tb");
    row("paragraph out of the list", "\\pard\\ls1 a\\par\\pard b", "1.\ta\nb");
    // The label text is held back until it is known whether its paragraph is in a list. The
    // group's end takes \ls9 away before the paragraph ends or its text begins, so the label is
    // dropped with it.
    row("a label is gone with its list",
        "{\\pard\\ls9{\\listtext 7.\\tab}}\\sect b\\par{\\pard\\ls9{\\listtext 8.\\tab}}\\pard c",
        "\nb\nc");
    // With \ls9 in force but no such list in the table there is nothing to build a label from, so
    // the file's own label text is used.
    row("unknown list keeps the label text", "\\pard{\\listtext 7)\\tab}\\ls9 a", "7)\ta");
    // \pntext and \pn both describe the bullet, which appears once. The \pard in the second cell
    // ends \pn, so b has no label. The outer line feeds are the empty paragraphs before and after
    // the table.
    row("a \\pn label ends with its cell",
        "\\trowd\\cellx100\\cellx200{\\pntext\\f1 \\'b7\\tab}\\pard\\intbl{\\*\\pn\\pnlvlblt"
        "\\pnf1{\\pntxtb\\'b7}}a\\cell\\pard\\intbl b\\cell\\row",
        QStringLiteral("\n\u2022\ta\nb\n"));
    // \pn is a paragraph property; \pntext only stands in for it.
    row("\\pn lasts until \\pard and wins over its label text",
        "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par{\\pntext "
        "9.\\tab}b\\par\\pard c",
        "1.\ta\n2.\tb\nc");
    row("a \\pn bullet as a control word", "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}a",
        QStringLiteral("\u2022\ta"));
    // \ls takes precedence over \pn even when its list is unknown, and with no label text in the
    // file either, the paragraphs stay bare.
    row("\\pn beside \\ls is no label",
        "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}\\ls9 a\\par{\\*\\pn\\pnlvlbody\\pndec}\\ls9 "
        "b",
        "a\nb");
    row("label text without a list table", "{\\pntext\\f1 \\'b7\\tab}a\\par{\\pntext 2.\\tab}b",
        QStringLiteral("\u2022\ta\n2.\tb"));
    // Each font has a glyph table of its own. -3844 is U+F0FC, whose low byte 0xFC is the check
    // mark in Wingdings, and 0x6C is the black circle in Zapf Dingbats.
    row("label text in Wingdings and Zapf Dingbats",
        "{\\listtext\\f2 \\u-3844 ?\\tab}a\\par{\\listtext\\f5 \\'6c\\tab}b",
        QStringLiteral("\u2713\ta\n\u25cf\tb"));
    // No font of a Linux desktop draws what Unicode added late for Wingdings' arrowhead and star.
    row("labels in characters that no font draws",
        "{\\listtext\\f2 \\'d8\\tab}a\\par{\\listtext\\f2 \\'b2\\tab}b\\par{\\listtext\\f2 "
        "\\'21\\tab}c",
        QStringLiteral("\u27a2\ta\n\u2727\tb\n\u2022\tc"));
    // 0x96 is an en dash in Windows-1252. Read by the font's charset 128 it would be the first
    // byte of a cp932 pair and swallow what follows.
    row("OpenSymbol label in the document's code page", "{\\listtext\\f4 \\'96\\tab}a",
        QStringLiteral("\u2013\ta"));
    row("Symbol text in the body stays as it is", "\\f1 \\'b7", QStringLiteral("\uf0b7"));
    // 61623 is U+F0B7, which no text font draws as a bullet. In a label it becomes U+2022 even
    // though the font is Arial.
    row("Symbol's bullet in a label of a text font", "{\\listtext\\f0 \\u61623 ?\\tab}a",
        QStringLiteral("\u2022\ta"));
    // A symbol charset is enough to read the byte as Symbol would when the name has no table.
    QTest::newRow("label in a symbol-charset font of unknown name")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f6\\fcharset2 Gpfvil;}}"
                      "{\\listtext\\f6 \\'b7\\tab}a}")
        << QStringLiteral("\u2022\ta");
    // The level has no \f, so its font has to come from \loch\af3. That differs from an \af after
    // \rtlch, which a later row must ignore.
    QTest::newRow("level font given as the associated font")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f3\\fcharset2 Symbol;}}{\\*\\listtable"
               "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}"
               "\\loch\\af3\\hich\\af3}\\listid1}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 a}")
        << QStringLiteral("\u2022\ta");
    // StarWriter numbers its list overrides from 0; the level's font is missing from the table.
    QTest::newRow("list override 0, level font missing")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list{\\listlevel"
                      "\\levelnfc23{\\leveltext\\'01\\u61623 ?;}{\\levelnumbers;}\\f15}\\listid1}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls0}}"
                      "\\pard{\\listtext 9.\\tab}\\ls0 a}")
        << QStringLiteral("\u2022\ta");
    // The second level's text names itself alone, so its label is ① without the number above it.
    // Item 1000 falls on the letter l, as 999 modulo 26 is 11. Plain repetition would write it 39
    // times, while 9 are expected, as in Word's own label.
    QTest::newRow("full-width, circled and many letters")
        << QByteArray(
               "{\\rtf1{\\*\\listtable{\\list"
               "{\\listlevel\\levelnfc14{\\leveltext\\'01\\'00;}{\\levelnumbers\\'01;}}"
               "{\\listlevel\\levelnfc18{\\leveltext\\'01\\'01;}{\\levelnumbers\\'01;}}"
               "{\\listlevel\\levelnfc4\\levelstartat1000\\levelfollow2{\\leveltext\\'02\\'02);}"
               "{\\levelnumbers\\'01;}}\\listid1}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
               "\\pard\\ls1 a\\par\\ilvl1 b\\par\\ilvl2 c}")
        << QStringLiteral("\uff11\ta\n\u2460\tb\n") + QString(9, u'l') + QStringLiteral(")c");
    // Word counts the paragraphs of one list on across its overrides, unless an override starts
    // a level again (once, at its first paragraph there); Nisus marks such a start as soft.
    QTest::newRow("overrides of one list count on")
        << QByteArray(
               "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
               "{\\levelnumbers\\'01;}}\\listid1}}{\\*\\listoverridetable"
               "{\\listoverride\\listid1\\listoverridecount0\\ls1}"
               "{\\listoverride\\listid1\\listoverridecount0\\ls2}"
               "{\\listoverride\\listid1\\listoverridecount1{\\lfolevel\\listoverridestartat"
               "\\levelstartat5}\\ls3}"
               "{\\listoverride\\listid1\\listoverridecount1{\\lfolevel\\listoverridestartat"
               "\\levelstartat1\\nisuslistsoftoverridestartat}\\ls4}}"
               "\\pard\\ls1 a\\par\\ls2 b\\par\\ls3 c\\par d\\par\\ls1 e\\par\\ls4 f}")
        << QStringLiteral("1.\ta\n2.\tb\n5.\tc\n6.\td\n7.\te\n8.\tf");
    // An override may give a level a format of its own; its paragraphs count on with the list's.
    QTest::newRow("an override's own format of a level")
        << QByteArray(
               "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1"
               "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid1}}{\\*\\listoverridetable"
               "{\\listoverride\\listid1\\ls1}{\\listoverride\\listid1\\listoverridecount1"
               "{\\lfolevel\\listoverrideformat{\\listlevel\\levelnfc3\\levelstartat1"
               "{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}}}\\ls2}}"
               "\\pard\\ls1 a\\par\\ls2 b\\par c\\par\\ls1 d}")
        << QStringLiteral("1.\ta\nB)\tb\nC)\tc\n4.\td");
    // -3988 is U+F06C, a glyph that would be shown as another mark. \levelpicture says a picture
    // stands there, so the label becomes the plain bullet.
    QTest::newRow("a picture bullet is a bullet")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f3\\fcharset2 Symbol;}}{\\*\\listtable{\\list{\\listlevel"
               "\\levelnfc23{\\leveltext\\'01\\u-3988 "
               "?;}{\\levelnumbers;}\\f3\\levelpicture2}\\listid1}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 a}")
        << QStringLiteral("\u2022\ta");
    // Neither byte has an entry to translate it. The paragraph is still a list item, so the label
    // falls back to U+2022 and no private use character is left.
    QTest::newRow("a glyph that no table explains is a bullet")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 MS Outlook;}"
                      "{\\f2\\fcharset2 Wingdings;}}"
                      "{\\listtext\\f1 \\'41\\tab}a\\par{\\listtext\\f2 \\'ff\\tab}b}")
        << QStringLiteral("\u2022\ta\n\u2022\tb");
    // A level text counts characters, of one or two bytes in a Chinese code page; one without a
    // font of its own is in the document's code page, not in the default font's.
    QTest::newRow("level texts in a double-byte code page")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fcharset0 Times;}"
               "{\\f1\\fcharset134 SimSun;}}{\\*\\listtable{\\list{\\listlevel\\levelnfc0"
               "{\\leveltext\\'04\\'b5\\'da\\'00\\'d5\\'c2 ;}{\\levelnumbers\\'02;}\\f1}\\listid1}"
               "{\\list{\\listlevel\\levelnfc0\\levelstartat8\\levelfollow2{\\leveltext"
               "\\'02\\'00\\'a3\\'ac;}{\\levelnumbers\\'01;}}\\listid2}}{\\*\\listoverridetable"
               "{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
               "\\pard\\ls1 one\\par\\pard\\ls2 two}")
        << QStringLiteral("\u7b2c1\u7ae0 \tone\n8\uff0ctwo");
    // Word names the font of right-to-left text in every level; the level text is not in it.
    QTest::newRow("a level's right-to-left font is not its font")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fcharset0 Times;}}{\\*\\listtable"
               "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00\\'a1B;}{\\levelnumbers\\'01;}"
               "\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 }\\listid1}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 a}")
        << QStringLiteral("1\u3001\ta");
    // Old TextEdit describes its levels by \levelmarker only.
    QTest::newRow("Cocoa level markers")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list"
                      "{\\listlevel\\levelnfc0{\\*\\levelmarker \\{decimal\\}.}}"
                      "{\\listlevel\\levelnfc23{\\*\\levelmarker \\{hyphen\\}}}\\listid1}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                      "\\pard\\ls1\\ilvl0 a\\par\\ilvl1 b\\par\\ilvl0 c}")
        << QStringLiteral("1.\ta\n\u2043\tb\n2.\tc");
    // TextEdit 2.x writes a level text that names a level its list lacks.
    QTest::newRow("Cocoa marker beside a level text that does not fit")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23"
                      "{\\*\\levelmarker \\{disc\\}}{\\leveltext\\'02\\'05.;}}\\listid1}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 a}")
        << QStringLiteral("\u2022\ta");
}

void TestRtfReader::lists()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

void TestRtfReader::tables()
{
    QTextDocument doc;
    // The rows have two and three cells, and the table takes the wider row's width, so the first
    // row gets an empty cell at its end. A \par inside a cell starts a new paragraph there and not
    // a new cell.
    QVERIFY(Rtf::read("{\\rtf1 before\\par"
                      "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b1\\par b2\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl c\\cell\\cell e\\cell\\row"
                      "\\pard after}",
                      &doc));
    // Keeps the first table among the root's frames, since the others are passed over once it is
    // set. A frame that is no table gives a null cast and is skipped.
    QTextTable *table = nullptr;
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(frame);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    // Selecting from the cell's first to its last position takes in the whole cell. QTextCursor
    // gives paragraph ends in a selection as U+2029, which is why the two-paragraph cell is
    // compared with that character.
    auto cellText = [&](int r, int c) {
        QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
        cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    QCOMPARE(cellText(0, 0), QStringLiteral("a"));
    QCOMPARE(cellText(0, 1), QStringLiteral("b1\u2029b2"));
    QCOMPARE(cellText(0, 2), QString());
    QCOMPARE(cellText(1, 0), QStringLiteral("c"));
    QCOMPARE(cellText(1, 2), QStringLiteral("e"));
    QVERIFY(doc.toPlainText().startsWith(QStringLiteral("before")));
    QVERIFY(doc.toPlainText().endsWith(QStringLiteral("after")));
}

namespace
{

// Looks among the direct children of the root frame, so a table nested in another is not found.
// The document owns the table: the pointer is valid while the document lives and is null when
// there is no table, which callers check first.
QTextTable *firstTable(const QTextDocument &doc)
{
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    }
    return nullptr;
}

// A cell covered by a merge gives the text of the cell that covers it, because cellAt() returns
// that one for each position of the span.
QString cellText(QTextTable *table, int r, int c)
{
    QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
    cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(),
                       QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

} // namespace

// Some report generators leave out \intbl: the paragraphs between a row's definition and its
// end are its cells all the same.
void TestRtfReader::tablesWithoutIntbl()
{
    QTextDocument doc;
    // \trowd alone opens the row here. The \pard after it must not end the table, although it
    // resets the paragraph, and c and d have to stay in one cell.
    QVERIFY(Rtf::read("{\\rtf1 before\\par\\trowd\\cellx1000\\cellx2000\\pard a\\cell b\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\pard c\\par d\\cell e\\cell\\row"
                      "\\pard after}",
                      &doc));
    QTextTable *table = firstTable(doc);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("a"));
    QCOMPARE(cellText(table, 0, 1), QStringLiteral("b"));
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("c\u2029d"));
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("e"));
    QCOMPARE(blockTexts(doc), QStringLiteral("before\na\nb\nc\nd\ne\nafter"));
}

void TestRtfReader::mergedCells()
{
    // Row 0: a spans columns 0-1, c stands alone. Rows 0-2 of column 2 are joined downwards,
    // and so are rows 1-2 of columns 0-1, a block of two by two.
    QTextDocument doc;
    // The flags stand before the \cellx of the cell they describe: \clmgf and \clvmgf begin a join
    // to the right or downwards, \clmrg and \clvmrg continue it. The block of two by two needs
    // both kinds in each cell. Covered cells still have their \cell, so each row keeps three.
    QVERIFY(
        Rtf::read("{\\rtf1 "
                  "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clvmgf\\cellx3000"
                  "\\intbl a\\cell\\cell c\\cell\\row"
                  "\\trowd\\clvmgf\\clmgf\\cellx1000\\clvmgf\\clmrg\\cellx2000\\clvmrg\\cellx3000"
                  "\\intbl d\\cell\\cell\\cell\\row"
                  "\\trowd\\clvmrg\\clmgf\\cellx1000\\clvmrg\\clmrg\\cellx2000\\clvmrg\\cellx3000"
                  "\\intbl\\cell\\cell\\cell\\row\\pard after}",
                  &doc));
    QTextTable *table = firstTable(doc);
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
    QCOMPARE(table->cellAt(0, 2).rowSpan(), 3);
    QCOMPARE(table->cellAt(1, 0).rowSpan(), 2);
    QCOMPARE(table->cellAt(1, 0).columnSpan(), 2);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("a"));
    QCOMPARE(cellText(table, 0, 2), QStringLiteral("c"));
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("d"));
    // Covered cells add no paragraph of their own: nine cells leave three lines of text between
    // the paragraphs around the table.
    QCOMPARE(blockTexts(doc), QStringLiteral("\na\nc\nd\nafter"));

    // What the writer makes of the joined cells reads back as the same table.
    QTextDocument back;
    QVERIFY(Rtf::read(Rtf::write(doc), &back));
    QTextTable *again = firstTable(back);
    QVERIFY(again);
    // All nine positions are compared, covered ones too. A covered position reports the span of
    // its covering cell, so a join that moved or shrank shows at one of them.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(again->cellAt(r, c).rowSpan(), table->cellAt(r, c).rowSpan());
            QCOMPARE(again->cellAt(r, c).columnSpan(), table->cellAt(r, c).columnSpan());
        }
    }
    QCOMPARE(blockTexts(back), blockTexts(doc));
}

// Right-to-left paragraphs keep their direction; the text in them is in logical order.
// Nested rows are paragraphs of their outer cell. A report generator writes their text in their
// definition, which must not redefine the outer row.
void TestRtfReader::nestedRows()
{
    QTextDocument doc;
    // Each \nestcell ends a paragraph in the outer cell: x runs on into "xIvan", and the last one
    // leaves an empty paragraph at the end. The inner \trowd has no merge flags. Had it replaced
    // the outer definition, the second column would no longer be joined downwards and the row span
    // below would be 1.
    QVERIFY(
        Rtf::read("{\\rtf1 \\trowd\\cellx2000\\clvmgf\\cellx4000\\intbl A\\cell B\\cell\\row"
                  "\\trowd\\cellx2000\\clvmrg\\cellx4000\\intbl x{\\*\\nesttableprops\\trowd\\itap2"
                  "\\cellx1000\\cellx2000\\intbl\\itap2 Ivan\\nestcell Olena\\nestcell{\\nestrow}}"
                  "\\cell\\cell\\row\\pard after}",
                  &doc));
    QTextTable *table = firstTable(doc);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->cellAt(0, 1).rowSpan(), 2);
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("xIvan\u2029Olena\u2029"));
}

void TestRtfReader::rightToLeft()
{
    QTextDocument doc;
    // \rtlpar holds over \par, so the Arabic paragraph is right-to-left without naming it again.
    // The two fonts bring charsets 177 and 178, so the second paragraph is not read as Hebrew
    // through the document's code page.
    QVERIFY(
        Rtf::read("{\\rtf1\\ansi\\ansicpg1255{\\fonttbl{\\f0\\fcharset177 Arial;}"
                  "{\\f1\\fcharset178 Arial;}}\\pard\\rtlpar\\qr\\f0\\rtlch \\'f9\\'ec\\'e5\\'ed "
                  "1\\par\\f1 \\'d3\\'e1\\'c7\\'e3\\par\\pard\\ltrpar left}",
                  &doc));
    QCOMPARE(blockTexts(doc), QStringLiteral("שלום 1\nسلام\nleft"));
    QCOMPARE(doc.begin().blockFormat().layoutDirection(), Qt::RightToLeft);
    QCOMPARE(doc.begin().next().blockFormat().layoutDirection(), Qt::RightToLeft);
    // \ltrpar after \pard leaves the direction automatic and does not force it to left-to-right.
    // The writer has to keep that difference, as the check after the round trip shows.
    QCOMPARE(doc.lastBlock().blockFormat().layoutDirection(), Qt::LayoutDirectionAuto);

    QTextDocument back;
    QVERIFY(Rtf::read(Rtf::write(doc), &back));
    QCOMPARE(blockTexts(back), blockTexts(doc));
    QCOMPARE(back.begin().blockFormat().layoutDirection(), Qt::RightToLeft);
    QCOMPARE(back.lastBlock().blockFormat().layoutDirection(), Qt::LayoutDirectionAuto);
}

// \up and \dn raise and lower text by half points, without making it smaller as \super does.
void TestRtfReader::raisedText()
{
    QTextDocument doc;
    QVERIFY(Rtf::read("{\\rtf1 a{\\up6 b}{\\dn4\\fs20 c}{\\up d}e}", &doc));
    // A cursor reports the format of the character before it, so the position is moved one past
    // the character that is asked for.
    auto offsetAt = [&](int position) {
        QTextCursor cursor(&doc);
        cursor.setPosition(position + 1);
        return cursor.charFormat().baselineOffset();
    };
    QCOMPARE(offsetAt(0), 0.0);
    QCOMPARE(offsetAt(1), 25.0); // 6 of 24 half points
    // The offset is a percentage of the font size. \fs20 comes after \dn4, so it has to be worked
    // out with the final size: 4 of 20 half points are 20, not 4 of 24.
    QCOMPARE(offsetAt(2), -20.0);
    QCOMPARE(offsetAt(3), 25.0);
    QCOMPARE(offsetAt(4), 0.0);

    QTextDocument back;
    QVERIFY(Rtf::read(Rtf::write(doc), &back));
    // Compared character by character, since the percentage has to be turned into half points for
    // writing and back when reading, with each character's own size.
    for (int i = 0; i < 5; ++i) {
        QTextCursor a(&doc), b(&back);
        a.setPosition(i + 1);
        b.setPosition(i + 1);
        QCOMPARE(b.charFormat().baselineOffset(), a.charFormat().baselineOffset());
    }
}

void TestRtfReader::pngPicture()
{
    // The bitmap is 4 by 3 pixels but is to be shown at 600 by 450 twips. At 15 twips to the pixel
    // that is 40 by 30, so the shown size and the stored size must be kept apart.
    const QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450 " +
                           pngHex(QSize(4, 3)) + "}b}";
    QTextDocument doc;
    QVERIFY(Rtf::read(rtf, &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("a\ufffcb"));
    QTextCursor cursor(&doc);
    // The picture is the second character, and a cursor gives the format of the character before
    // it.
    cursor.setPosition(2);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    QVERIFY(image.isValid());
    QCOMPARE(image.width(), 40.0);
    QCOMPARE(image.height(), 30.0);
    // The format carries just a name; the pixels are a resource of the document under that name.
    // They must be there at the original size, not scaled to the shown one.
    const QImage shown =
        doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QCOMPARE(shown.size(), QSize(4, 3));
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
}

void TestRtfReader::unknownPictureKept()
{
    const QByteArray group = "{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal1500\\pichgoal750 "
                             "0100090000}";
    QTextDocument doc;
    QVERIFY(Rtf::read("{\\rtf1 a" + group + "b}", &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("a\ufffcb"));
    // The picture cannot be drawn, but a box of its size stands in and saving writes it back.
    QTextCursor cursor(&doc);
    cursor.setPosition(2);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    QCOMPARE(image.width(), 100.0);
    QCOMPARE(image.height(), 50.0);
    QVERIFY(
        !doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().isNull());
    QVERIFY(Rtf::write(doc).contains(group));
}

// A picture is shown no larger than RTF can write it back, and the box standing in for one
// that cannot be drawn is of a size that can be made.
void TestRtfReader::pictureSizeIsBounded_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("boxWidth");
    // 2880 twips are 192 pixels, and the scale in per cent takes that far beyond the limit of 1e8.
    // The product does not fit in 32 bits, so it must not be formed there.
    QTest::newRow("huge scale") << QByteArray("\\picwgoal2880\\picscalex2147483647") << 1e8 << 2000;
    // 2147483647 / 15 is about 143 million pixels, above the limit without any scale.
    QTest::newRow("huge goal") << QByteArray("\\picwgoal2147483647") << 1e8 << 2000;
    // 15 twips are one pixel. The shown width stays 1, while the box image is no narrower than 16,
    // so the two limits work apart from each other.
    QTest::newRow("tiny") << QByteArray("\\picwgoal15") << 1.0 << 16;
}

void TestRtfReader::pictureSizeIsBounded()
{
    QFETCH(QByteArray, size);
    QFETCH(qreal, width);
    QFETCH(int, boxWidth);
    QTextDocument doc;
    // The picture is the sole content, so position 1 is just behind it.
    QVERIFY(Rtf::read("{\\rtf1 {\\pict\\wmetafile8" + size + " 0100}}", &doc));
    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    QCOMPARE(image.width(), width);
    const QImage box =
        doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QCOMPARE(box.width(), boxWidth);
}

// The test class is declared in this source file, so moc's output for it has to be included here,
// after the class.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
