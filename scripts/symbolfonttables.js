// Writes rtf/symbolfonttables.cpp: the Unicode characters of the glyphs of symbol fonts.
// Symbol, Wingdings 1-3 and Webdings come from the npm package dingbat-to-unicode
// (BSD-2-Clause, Copyright (c) 2021, Michael Williamson); Zapf Dingbats follows Adobe's
// published mapping of the font to the Dingbats block. Run: node scripts/symbolfonttables.js
// DIR_OF_THE_PACKAGE > rtf/symbolfonttables.cpp
const dingbats = require(process.argv[2] + "/dist/dingbats.js").default;

function zapfDingbats() {
    const m = {0x20: 0x20};
    const range = (from, to, first) => { for (let b = from; b <= to; ++b) m[b] = first + b - from; };
    range(0x21, 0x24, 0x2701);
    m[0x25] = 0x260e;
    range(0x26, 0x29, 0x2706);
    m[0x2a] = 0x261b;
    m[0x2b] = 0x261e;
    range(0x2c, 0x47, 0x270c);
    m[0x48] = 0x2605;
    range(0x49, 0x6b, 0x2729);
    m[0x6c] = 0x25cf;
    m[0x6d] = 0x274d;
    m[0x6e] = 0x25a0;
    range(0x6f, 0x72, 0x274f);
    m[0x73] = 0x25b2;
    m[0x74] = 0x25bc;
    m[0x75] = 0x25c6;
    m[0x76] = 0x2756;
    m[0x77] = 0x25d7;
    range(0x78, 0x7e, 0x2758);
    range(0x80, 0x8d, 0x2768);
    range(0xa1, 0xa7, 0x2761);
    m[0xa8] = 0x2663;
    m[0xa9] = 0x2666;
    m[0xaa] = 0x2665;
    m[0xab] = 0x2660;
    range(0xac, 0xb5, 0x2460);
    range(0xb6, 0xd4, 0x2776);
    m[0xd5] = 0x2192;
    m[0xd6] = 0x2194;
    m[0xd7] = 0x2195;
    range(0xd8, 0xef, 0x2798);
    range(0xf1, 0xfe, 0x27b1);
    return m;
}

const fonts = [
    ["symbol", dingbats["SYMBOL"]],
    ["wingdings", dingbats["WINGDINGS"]],
    ["wingdings2", dingbats["WINGDINGS 2"]],
    ["wingdings3", dingbats["WINGDINGS 3"]],
    ["webdings", dingbats["WEBDINGS"]],
    ["zapfdingbats", zapfDingbats()],
];

let out = "// Made by scripts/symbolfonttables.js; do not edit. The Unicode characters of the glyphs\n" +
    "// 0x20 to 0xFF of symbol fonts, 0 where none is agreed on. Symbol, Wingdings 1-3 and\n" +
    "// Webdings: from dingbat-to-unicode 1.0.2, Copyright (c) 2021, Michael Williamson,\n" +
    "// BSD-2-Clause. Zapf Dingbats: Adobe's mapping of the font to Unicode.\n" +
    "#include \"symbolfonts.h\"\n\nnamespace Rtf\n{\n\nconst SymbolFontTable symbolFontTables[] = {\n";
for (const [name, map] of fonts) {
    out += `    {"${name}",\n     {`;
    const cells = [];
    for (let b = 0x20; b <= 0xff; ++b) cells.push("0x" + (map[b] || 0).toString(16));
    for (let i = 0; i < cells.length; i += 8)
        out += (i ? "      " : "") + cells.slice(i, i + 8).join(", ") + (i + 8 < cells.length ? ",\n" : "");
    out += "}},\n";
}
out += "};\n\nconst int symbolFontTableCount = int(sizeof symbolFontTables / sizeof *symbolFontTables);\n\n} // namespace Rtf\n";
process.stdout.write(out);
