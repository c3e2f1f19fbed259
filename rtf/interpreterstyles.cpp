// The interpreter's stylesheet: the character properties of each style, its own laid over
// those of the style it is based on, and their use in the text.
#include "interpreter.h"

#include "keywords.h"

namespace Rtf
{

namespace
{

// Word's files hold a few hundred styles of a few dozen control words each; a hostile one gets
// no more than this.
constexpr int MaxStyles = 4096;
constexpr size_t MaxStyleKeywords = 256;
// Styles based on styles, this deep at most: a loop of them ends here.
constexpr int MaxBasedOnDepth = 16;

// The control words of a stylesheet entry that change character properties.
bool changesCharacters(const Keyword &k)
{
    if (k.kind == Keyword::IsProperty)
        return true;
    const Action a = Action(k.value);
    return k.kind == Keyword::IsAction &&
           (a == Action::Font || a == Action::AssociatedFont || a == Action::Plain);
}

} // namespace

// Read before the entry knows what it is based on, so kept to be laid over that style later.
void Interpreter::recordStyleKeyword(const Keyword &k, int parameter)
{
    if (state().dest == Destination::StyleSheet && state().style >= 0 && changesCharacters(k) &&
        m_styleEntry.keywords.size() < MaxStyleKeywords)
        m_styleEntry.keywords.emplace_back(&k, parameter);
}

// An entry that turned out to be of an unknown kind ({\*\ts ...}, a table style) was skipped and
// defines nothing. Character styles are numbered apart from paragraph styles: \cs62 is no \s62.
void Interpreter::endStyle(const GroupState &closed)
{
    if (closed.dest != Destination::StyleSheet)
        return;
    StyleEntry entry = std::exchange(m_styleEntry, StyleEntry());
    if (!entry.character && m_styleEntries.size() < MaxStyles)
        m_styleEntries.insert(closed.style, std::move(entry));
}

void Interpreter::resolveStyles()
{
    m_styles.clear();
    for (auto it = m_styleEntries.cbegin(); it != m_styleEntries.cend(); ++it)
        resolvedStyle(it.key(), 0);
}

// Each style is resolved once, its base first.
CharState Interpreter::resolvedStyle(int number, int depth)
{
    const auto done = m_styles.constFind(number);
    if (done != m_styles.constEnd())
        return *done;
    const auto found = m_styleEntries.constFind(number);
    if (found == m_styleEntries.constEnd())
        return CharState();
    GroupState s;
    if (found->basedOn >= 0 && depth < MaxBasedOnDepth)
        s.chr = resolvedStyle(found->basedOn, depth + 1);
    for (const auto &[k, parameter] : found->keywords) {
        if (k->kind == Keyword::IsProperty)
            k->apply(s, parameter);
        else if (Action(k->value) == Action::Plain)
            s = GroupState();
        else
            setRunFont(s, Action(k->value), parameter);
    }
    m_styles.insert(number, s.chr);
    return s.chr;
}

// In the stylesheet, \sN and \csN begin the definition of a style, read from plain text on. In
// the text, a paragraph style gives the character properties it defines to the text, where the
// text does not set them itself (Doxygen writes "{\i {\s17 ...}}" for italic body text). A
// character style gives none: its producer writes the run's properties after it, as Word does,
// and those alone are what the run looks like (Word writes a run in its Hyperlink style
// without \ul where the user took the underline away).
void Interpreter::applyStyle(Action kind, int style)
{
    if (state().dest == Destination::StyleSheet) {
        state().style = qMax(0, style);
        state().chr = CharState();
        m_styleEntry = StyleEntry();
        m_styleEntry.character = kind == Action::CharacterStyle;
        return;
    }
    if (kind != Action::ParagraphStyle || state().dest != Destination::Text)
        return;
    const auto found = m_styles.constFind(style);
    if (found == m_styles.constEnd())
        return;
    GroupState &s = state();
    CharProperties bit = 1;
    forEachCharProperty([&](auto property) {
        if (!(s.charSet & bit))
            s.chr.*property = (*found).*property;
        bit = CharProperties(bit << 1);
    });
}

} // namespace Rtf
