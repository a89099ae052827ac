/*
 * Turns a filter text into a tree once and evaluates that tree for each record. Parse splits the
 * text into tokens, and Parser builds nodes from them by recursive descent, one method for each
 * level of precedence. Evaluate walks the tree with eval, which gets field values through the
 * caller's lookup and leaves the ordering of two values to compare. Syntax errors are thrown while
 * parsing; field names are not checked until a lookup asks for them.
 */
#include "platform/data/filter_expression.hpp"

#include <cctype>
#include <charconv>
#include <vector>

#include "platform/data/errors.hpp"
#include "platform/rtl/strutils.hpp"

namespace data {

// One condition of the tree. And and Or use both children, Not uses left alone, the null tests use
// operand a alone, and Compare uses a, op and b.
struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull } kind;
    std::unique_ptr<Node> left, right;
    // Compare: operands
    struct Operand {
        enum { Field, Number, Text } kind = Number;
        std::string name;
        double number = 0;
        std::string text;
    } a, b;
    std::string op;
};

namespace {

// pos is the byte offset where the token starts and is kept for error messages.
struct Token {
    enum Kind { End, Name, Number, Text, Op, LParen, RParen } kind;
    std::string text;
    double number = 0;
    size_t pos = 0;
};

[[noreturn]] void syntax_error(std::string_view text, size_t pos) {
    // Offsets count from 0, the position in the message from 1.
    throw EDatabaseError("Expressão de filtro inválida na posição " + std::to_string(pos + 1) + ": " +
                         std::string(text));
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
        Token t{Token::End, {}, 0, i};
        if (c == '(') { t.kind = Token::LParen; ++i; }
        else if (c == ')') { t.kind = Token::RParen; ++i; }
        else if (c == '\'') {
            t.kind = Token::Text;
            ++i;
            for (;;) {
                // A text that is never closed is reported at its opening quote, not at the end of
                // the filter.
                if (i >= s.size()) syntax_error(s, t.pos);
                if (s[i] == '\'') {
                    // A doubled quote stands for one quote inside the text: 'D''AGUA' gives
                    // D'AGUA.
                    if (i + 1 < s.size() && s[i + 1] == '\'') { t.text += '\''; i += 2; continue; }
                    ++i;
                    break;
                }
                t.text += s[i++];
            }
        } else if (c == '"' || c == '[') {
            char close = c == '"' ? '"' : ']';
            // A quoted or bracketed name runs to the first closing mark, with no escape for it,
            // and may hold spaces or signs.
            size_t end = s.find(close, i + 1);
            if (end == std::string_view::npos) syntax_error(s, i);
            t.kind = Token::Name;
            t.text = std::string(s.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   ((c == '-' || c == '.') && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i + 1;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
            t.kind = Token::Number;
            // from_chars ignores the locale, so "." is the decimal mark here even where screens
            // use a comma.
            auto r = std::from_chars(s.data() + i, s.data() + j, t.number);
            if (r.ec != std::errc()) syntax_error(s, i);
            i = j;
        } else if (c == '=' || c == '<' || c == '>' || c == '!') {
            t.kind = Token::Op;
            t.text = c;
            // Takes the longer operator when there is one, so "<=" is not split into "<" and "=".
            if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) t.text += s[++i];
            ++i;
            if (t.text == "!") syntax_error(s, t.pos);
            // One spelling of "not equal" goes into the tree, so eval tests for "<>" alone.
            if (t.text == "!=") t.text = "<>";
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            size_t j = i;
            // Bytes from 0x80 up count as letters, which keeps accented UTF-8 names whole.
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '.' ||
                                    static_cast<unsigned char>(s[j]) >= 0x80))
                ++j;
            t.kind = Token::Name;
            t.text = std::string(s.substr(i, j - i));
            i = j;
        } else {
            syntax_error(s, i);
        }
        out.push_back(std::move(t));
    }
    // The closing End token lets the parser peek without a bounds check. Its position is the
    // text's length, so a missing operand is reported just past the last character.
    out.push_back(Token{Token::End, {}, 0, s.size()});
    return out;
}

bool is_word(const Token& t, const char* word) { return t.kind == Token::Name && rtl::SameText(t.text, word); }

class Parser {
public:
    Parser(std::string_view text) : text_(text), tokens_(tokenize(text)) {}

    std::unique_ptr<FilterExpression::Node> parse() {
        auto n = parse_or();
        // A complete condition must use up all tokens: "A = 1 B" stops at B. Empty text fails
        // earlier, as operand finds End.
        if (peek().kind != Token::End) syntax_error(text_, peek().pos);
        return n;
    }

private:
    using Node = FilterExpression::Node;
    const Token& peek() const { return tokens_[pos_]; }
    const Token& take() { return tokens_[pos_++]; }

    // OR binds loosest, then AND, then NOT: "A = 1 OR B = 2 AND C = 3" becomes Or(A = 1, And(B =
    // 2, C = 3)).
    std::unique_ptr<Node> parse_or() { return parse_chain("OR", Node::Or, [this] { return parse_and(); }); }
    std::unique_ptr<Node> parse_and() { return parse_chain("AND", Node::And, [this] { return parse_not(); }); }
    // Operands joined by one word, grouped from the left.
    template <class ParseOperand>
    std::unique_ptr<Node> parse_chain(const char* word, Node::Kind kind, ParseOperand parse_operand) {
        auto left = parse_operand();
        while (is_word(peek(), word)) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = kind;
            n->left = std::move(left);
            n->right = parse_operand();
            // The node built so far becomes the left child of the next one, so "x AND y AND z" is
            // And(And(x, y), z).
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parse_not() {
        if (is_word(peek(), "NOT")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Not;
            // Calling itself allows repeated NOT and keeps its reach to one condition: in "NOT A =
            // 1 AND B = 2" only A = 1 is negated.
            n->left = parse_not();
            return n;
        }
        if (peek().kind == Token::LParen) {
            take();
            // Parentheses hold a whole condition and start again at the loosest level; they cannot
            // enclose a single operand.
            auto n = parse_or();
            if (peek().kind != Token::RParen) syntax_error(text_, peek().pos);
            take();
            return n;
        }
        return parse_compare();
    }
    Node::Operand operand() {
        const Token& t = take();
        Node::Operand o;
        if (t.kind == Token::Number) { o.kind = Node::Operand::Number; o.number = t.number; }
        else if (t.kind == Token::Text) { o.kind = Node::Operand::Text; o.text = t.text; }
        else if (t.kind == Token::Name && !is_word(t, "AND") && !is_word(t, "OR") && !is_word(t, "NOT")) {
            o.kind = Node::Operand::Field;
            o.name = t.text;
        } else {
            syntax_error(text_, t.pos);
        }
        return o;
    }
    std::unique_ptr<Node> parse_compare() {
        auto n = std::make_unique<Node>();
        n->a = operand();
        if (is_word(peek(), "IS")) {
            take();
            bool negate = false;
            if (is_word(peek(), "NOT")) { take(); negate = true; }
            if (!is_word(peek(), "NULL")) syntax_error(text_, peek().pos);
            take();
            n->kind = negate ? Node::IsNotNull : Node::IsNull;
            return n;
        }
        if (peek().kind != Token::Op) syntax_error(text_, peek().pos);
        n->kind = Node::Compare;
        n->op = take().text;
        n->b = operand();
        return n;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

rtl::Variant value_of(const FilterExpression::Node::Operand& o, const FilterExpression::Lookup& lookup) {
    switch (o.kind) {
        case FilterExpression::Node::Operand::Field: return lookup(o.name);
        case FilterExpression::Node::Operand::Number: return rtl::Variant(o.number);
        case FilterExpression::Node::Operand::Text: return rtl::Variant(o.text);
    }
    return {};
}

// <0, 0, >0; nullopt when either side is null (no comparison matches).
std::optional<int> compare(const rtl::Variant& a, const rtl::Variant& b, bool ci, bool& wildcard_match,
                           const std::string& pattern_hint) {
    (void)pattern_hint;
    wildcard_match = false;
    if (a.is_clear() || b.is_clear()) return std::nullopt;
    bool text = a.type() == rtl::VarType::String || b.type() == rtl::VarType::String;
    bool numeric_a = a.type() != rtl::VarType::String, numeric_b = b.type() != rtl::VarType::String;
    // Compared as text only when both sides are strings. A string against another type is tried as
    // a number below, where '10' is greater than 9 although it sorts before it as text.
    if (text && !(numeric_a || numeric_b)) {
        std::string x = a.as_string(), y = b.as_string();
        if (ci) { x = rtl::UpperCase(x); y = rtl::UpperCase(y); }
        // The star counts only at the end of the right-hand text. With "JO*" the pattern is cut to
        // "JO", which matches "JO" and "JOAO". The order returned is against the cut text, so the
        // match is reported separately.
        if (!y.empty() && y.back() == '*') {
            y.pop_back();
            wildcard_match = x.compare(0, y.size(), y) == 0;
        }
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    double x = 0, y = 0;
    try {
        x = a.as_float();
        y = b.as_float();
    } catch (const rtl::Exception&) {
        // A side that cannot be read as a number does not end the filtering with an error: both
        // are then compared as text.
        std::string sx = rtl::VarToStr(a), sy = rtl::VarToStr(b);
        return sx < sy ? -1 : (sx > sy ? 1 : 0);
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool eval(const FilterExpression::Node& n, const FilterExpression::Lookup& lookup, bool ci) {
    using Node = FilterExpression::Node;
    switch (n.kind) {
        case Node::And: return eval(*n.left, lookup, ci) && eval(*n.right, lookup, ci);
        case Node::Or: return eval(*n.left, lookup, ci) || eval(*n.right, lookup, ci);
        // A comparison with a null is plain false, not unknown as in SQL, so NOT turns it into
        // true: "NOT VALOR > 10" accepts a record whose VALOR is null.
        case Node::Not: return !eval(*n.left, lookup, ci);
        case Node::IsNull: return value_of(n.a, lookup).is_clear();
        case Node::IsNotNull: return !value_of(n.a, lookup).is_clear();
        case Node::Compare: {
            bool wildcard = false;
            auto c = compare(value_of(n.a, lookup), value_of(n.b, lookup), ci, wildcard, n.op);
            // A null on either side fails every operator, "<>" included; IS NULL is the way to
            // test for it.
            if (!c) return false;
            if (n.op == "=") return wildcard || *c == 0;
            if (n.op == "<>") return !wildcard && *c != 0;
            if (n.op == "<") return *c < 0;
            if (n.op == ">") return *c > 0;
            if (n.op == "<=") return *c <= 0;
            if (n.op == ">=") return *c >= 0;
            return false;
        }
    }
    return false;
}

}  // namespace

// Defined here because destroying root_ needs the complete Node, which the header only declares.
FilterExpression::~FilterExpression() = default;

std::shared_ptr<FilterExpression> FilterExpression::Parse(std::string_view text) {
    auto e = std::make_shared<FilterExpression>();
    // The nodes copy their names and texts, so the caller's text is needed only during this call.
    e->root_ = Parser(text).parse();
    return e;
}

bool FilterExpression::Evaluate(const Lookup& lookup, bool case_insensitive) const {
    return root_ && eval(*root_, lookup, case_insensitive);
}

}  // namespace data
