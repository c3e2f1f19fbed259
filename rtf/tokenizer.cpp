/*
 * Cuts RTF bytes into tokens with a single position, m_pos, that ends each call on the first
 * unread byte. next() skips line ends and chooses by the byte it finds: a brace is a token of its
 * own, a backslash leads to controlWord(), anything else to text(). controlWord() hands \' escapes
 * to hexByte() and a \bin with a number to binary(), which takes its length from that number.
 */
#include "tokenizer.h"

#include <climits>

namespace Rtf
{

namespace
{

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool endsText(char c)
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

} // namespace

int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only the pointer is kept, so the byte array must stay alive and unchanged as long as the
// tokenizer and its tokens are used.
Tokenizer::Tokenizer(const QByteArray &data) : m_data(data.constData()), m_size(data.size()) {}

Token Tokenizer::next()
{
    // Line ends carry no meaning in RTF outside of \bin data.
    while (m_pos < m_size && (m_data[m_pos] == '\r' || m_data[m_pos] == '\n'))
        ++m_pos;
    Token token;
    token.offset = m_pos;
    // The token still has its default type End, so further calls at the end keep returning End.
    if (m_pos >= m_size)
        return token;
    const char c = m_data[m_pos];
    if (c == '{' || c == '}') {
        token.type = c == '{' ? Token::GroupOpen : Token::GroupClose;
        ++m_pos;
        return token;
    }
    if (c == '\\')
        return controlWord(m_pos);
    return text(m_pos);
}

Token Tokenizer::controlWord(qsizetype start)
{
    Token token;
    token.offset = start;
    m_pos = start + 1;
    if (m_pos >= m_size) {
        // A lone backslash at the very end: nothing to read.
        token.type = Token::End;
        return token;
    }
    if (!isLetter(m_data[m_pos])) {
        if (m_data[m_pos] == '\'')
            return hexByte(start);
        // A backslash before a line end also lands here, so that line end is a symbol and is not
        // skipped by next().
        token.type = Token::ControlSymbol;
        token.data = m_data + m_pos;
        token.length = 1;
        ++m_pos;
        return token;
    }
    token.type = Token::ControlWord;
    token.data = m_data + m_pos;
    while (m_pos < m_size && isLetter(m_data[m_pos]))
        ++m_pos;
    token.length = int(qMin<qsizetype>(m_pos - (token.data - m_data), INT_MAX));
    bool negative = false;
    // A minus without a digit behind it stays unread: \b-x gives the word b, then the text -x.
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_size && isDigit(m_data[m_pos])) {
        token.hasParameter = true;
        long long value = 0;
        // Read every digit, so that the input is consumed linearly, but keep the value in range.
        while (m_pos < m_size && isDigit(m_data[m_pos])) {
            // The cap is one above INT_MAX so that a negative number can reach INT_MIN: 9999999999
            // ends as 2147483647, -9999999999 as -2147483648.
            value = qMin(value * 10 + (m_data[m_pos] - '0'), (long long)INT_MAX + 1);
            ++m_pos;
        }
        token.parameter = negative ? int(-value) : int(qMin(value, (long long)INT_MAX));
    }
    // One space only ends the word; a second one is text. It must be consumed before binary()
    // takes its data from m_pos.
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;
    if (token.length == 3 && qstrncmp(token.data, "bin", 3) == 0 && token.hasParameter)
        return binary(start, token);
    return token;
}

Token Tokenizer::hexByte(qsizetype start)
{
    Token token;
    token.offset = start;
    m_pos = start + 2;
    // Two characters always belong to the escape, valid or not; a broken escape still counts
    // as one character when a \uN fallback is being skipped.
    const qsizetype available = qMin<qsizetype>(2, m_size - m_pos);
    const int high = available > 0 ? hexDigitValue(m_data[m_pos]) : -1;
    const int low = available > 1 ? hexDigitValue(m_data[m_pos + 1]) : -1;
    m_pos += available;
    if (high < 0 || low < 0) {
        token.type = Token::BadHex;
        return token;
    }
    // For \'e9 this is 14 * 16 + 9 = 233.
    token.type = Token::HexByte;
    token.parameter = high * 16 + low;
    return token;
}

Token Tokenizer::text(qsizetype start)
{
    Token token;
    token.type = Token::Text;
    token.offset = start;
    token.data = m_data + start;
    m_pos = start;
    while (m_pos < m_size && !endsText(m_data[m_pos]))
        ++m_pos;
    token.length = int(qMin<qsizetype>(m_pos - start, INT_MAX));
    // A run longer than INT_MAX is cut, and going back to the cut makes the rest the next Text
    // token.
    m_pos = start + token.length;
    return token;
}

Token Tokenizer::binary(qsizetype start, const Token &bin)
{
    Token token;
    token.type = Token::Binary;
    token.offset = start;
    token.data = m_data + m_pos;
    // A negative count reads nothing, and one past the end takes what is left: \bin10 with 4 bytes
    // remaining gives length 4.
    const qsizetype wanted = qMax(0, bin.parameter);
    token.length = int(qMin<qsizetype>(wanted, m_size - m_pos));
    m_pos += token.length;
    return token;
}

} // namespace Rtf
