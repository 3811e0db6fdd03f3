#include "platform/win/resource_script_lexer.h"

#include <cctype>

namespace win {
namespace {

// Longest string a script may hold; longer is surely a missing quote.
constexpr std::size_t kMaxStringLength = 4096;

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

void ResourceScriptLexer::SkipSpaceAndComments() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c == '\n') {
            ++line_;
            ++at_;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
            ++at_;
        } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
            while (at_ < text_.size() && text_[at_] != '\n') ++at_;
        } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
            at_ += 2;
            bool closed = false;
            while (at_ < text_.size()) {
                if (text_[at_] == '*' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                    at_ += 2;
                    closed = true;
                    break;
                }
                if (text_[at_] == '\n') ++line_;
                ++at_;
            }
            if (!closed) badComment_ = true;
        } else {
            break;
        }
    }
}

ResourceToken ResourceScriptLexer::Next() {
    SkipSpaceAndComments();
    ResourceToken token;
    token.line = line_;
    if (badComment_) {
        token.kind = ResourceToken::Kind::Bad;
        token.text = "a /* comment is not closed";
        return token;
    }
    if (at_ >= text_.size()) return token;
    const char c = text_[at_];
    if (c == '"') return ReadString();
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && at_ + 1 < text_.size() &&
                                                         std::isdigit(static_cast<unsigned char>(text_[at_ + 1]))))
        return ReadNumber();
    if (IsWordStart(c)) {
        const std::size_t start = at_;
        while (at_ < text_.size() && IsWordChar(text_[at_])) ++at_;
        token.text = std::string(text_.substr(start, at_ - start));
        if (token.text == "BEGIN")
            token.kind = ResourceToken::Kind::Begin;
        else if (token.text == "END")
            token.kind = ResourceToken::Kind::End;
        else
            token.kind = ResourceToken::Kind::Word;
        return token;
    }
    ++at_;
    switch (c) {
    case ',': token.kind = ResourceToken::Kind::Comma; return token;
    case '|': token.kind = ResourceToken::Kind::Pipe; return token;
    case '{': token.kind = ResourceToken::Kind::Begin; return token;
    case '}': token.kind = ResourceToken::Kind::End; return token;
    default: break;
    }
    token.kind = ResourceToken::Kind::Bad;
    token.text = std::string("unexpected character '") + c + "'";
    return token;
}

ResourceToken ResourceScriptLexer::ReadString() {
    ResourceToken token;
    token.line = line_;
    token.kind = ResourceToken::Kind::String;
    ++at_;  // the opening quote
    for (;;) {
        if (at_ >= text_.size() || text_[at_] == '\n') {
            token.kind = ResourceToken::Kind::Bad;
            token.text = "a string is not closed on its line";
            return token;
        }
        const char c = text_[at_++];
        if (c == '"') {
            if (at_ < text_.size() && text_[at_] == '"') {
                token.text += '"';
                ++at_;
                continue;
            }
            break;
        }
        if (c == '\\') {
            if (at_ >= text_.size()) continue;
            const char e = text_[at_++];
            switch (e) {
            case 'n': token.text += '\n'; break;
            case 't': token.text += '\t'; break;
            case 'r': token.text += '\r'; break;
            case '\\': token.text += '\\'; break;
            case '"': token.text += '"'; break;
            default:
                token.kind = ResourceToken::Kind::Bad;
                token.text = std::string("unknown escape \\") + e + " in a string";
                return token;
            }
        } else {
            token.text += c;
        }
        if (token.text.size() > kMaxStringLength) {
            token.kind = ResourceToken::Kind::Bad;
            token.text = "a string is longer than 4096 characters";
            return token;
        }
    }
    return token;
}

ResourceToken ResourceScriptLexer::ReadNumber() {
    ResourceToken token;
    token.line = line_;
    token.kind = ResourceToken::Kind::Number;
    bool negative = false;
    if (text_[at_] == '-') {
        negative = true;
        ++at_;
    }
    int base = 10;
    if (text_[at_] == '0' && at_ + 1 < text_.size() && (text_[at_ + 1] == 'x' || text_[at_ + 1] == 'X')) {
        base = 16;
        at_ += 2;
    }
    const std::size_t start = at_;
    std::int64_t value = 0;
    while (at_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[at_]))) {
        const char d = text_[at_];
        int digit = 0;
        if (std::isdigit(static_cast<unsigned char>(d)))
            digit = d - '0';
        else if (base == 16)
            digit = std::tolower(static_cast<unsigned char>(d)) - 'a' + 10;
        else
            break;
        value = value * base + digit;
        ++at_;
        if (value > 0xFFFFFFFFll) {
            token.kind = ResourceToken::Kind::Bad;
            token.text = "a number is too large";
            return token;
        }
    }
    if (at_ == start || (at_ < text_.size() && IsWordChar(text_[at_]))) {
        token.kind = ResourceToken::Kind::Bad;
        token.text = "a malformed number";
        while (at_ < text_.size() && IsWordChar(text_[at_])) ++at_;
        return token;
    }
    token.number = negative ? -value : value;
    return token;
}

std::string DescribeToken(const ResourceToken& token) {
    switch (token.kind) {
    case ResourceToken::Kind::Word: return "\"" + token.text + "\"";
    case ResourceToken::Kind::Number: return std::to_string(token.number);
    case ResourceToken::Kind::String: return "the string \"" + token.text + "\"";
    case ResourceToken::Kind::Comma: return "\",\"";
    case ResourceToken::Kind::Pipe: return "\"|\"";
    case ResourceToken::Kind::Begin: return "BEGIN";
    case ResourceToken::Kind::End: return "END";
    case ResourceToken::Kind::EndOfText: return "the end of the script";
    case ResourceToken::Kind::Bad: return token.text;
    }
    return "?";
}

}  // namespace win
