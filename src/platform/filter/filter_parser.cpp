/*
 * Parses the tokens by recursive descent into a syntax tree. Or calls And, And calls Unary, and
 * Unary calls Primary, which returns to Or inside parentheses; this call order is what sets the
 * precedence. The methods share the position k_ and the nesting depth, and the first error ends
 * the parse with an exception.
 */
#include "platform/filter/filter_parser.h"

#include <string>

#include "platform/filter/filter_error.h"

namespace plat::filter::detail {
namespace {

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  SyntaxNode Run() {
    SyntaxNode root = Or();
    // Catches leftovers such as the parenthesis in A = 1 ), which no rule has consumed.
    if (Peek().kind != TokenKind::End) Expected("AND, OR ou fim do filtro");
    return root;
  }

 private:
  const Token& Peek() const { return t_[k_]; }
  // The End token is never passed, so Peek stays in range.
  const Token& Advance() { return t_[k_ < t_.size() - 1 ? k_++ : k_]; }

  [[noreturn]] void Expected(std::string_view what) const {
    std::string message = "esperado ";
    message.append(what);
    if (Peek().kind == TokenKind::End) message += " no fim do filtro";
    Fail(Peek().pos, message);
  }

  // Limits the recursion that parentheses and NOT cause. Callers lower depth_ again on success;
  // after a throw the parser is discarded, so the count no longer matters.
  void Enter() {
    if (++depth_ > kMaxNesting)
      Fail(Peek().pos, "expressão aninhada demais (mais de " + std::to_string(kMaxNesting) + " níveis)");
  }

  // A single operand comes back unwrapped. A longer chain becomes one flat node, so A AND B AND C
  // has three children and adds no depth.
  SyntaxNode Chain(SyntaxNode::Kind kind, TokenKind keyword, SyntaxNode (Parser::*next)()) {
    SyntaxNode first = (this->*next)();
    if (Peek().kind != keyword) return first;
    SyntaxNode chain;
    chain.kind = kind;
    chain.children.push_back(std::move(first));
    while (Peek().kind == keyword) {
      Advance();
      chain.children.push_back((this->*next)());
    }
    return chain;
  }

  // AND binds tighter: A OR B AND C reads as A OR (B AND C).
  SyntaxNode Or() { return Chain(SyntaxNode::Kind::Or, TokenKind::Or, &Parser::And); }
  SyntaxNode And() { return Chain(SyntaxNode::Kind::And, TokenKind::And, &Parser::Unary); }

  SyntaxNode Unary() {
    if (Peek().kind != TokenKind::Not) return Primary();
    Enter();
    Advance();
    SyntaxNode node;
    node.kind = SyntaxNode::Kind::Not;
    // NOT covers just the next unary, so in NOT A IS NULL AND B = 1 it negates only the null test.
    node.children.push_back(Unary());
    --depth_;
    return node;
  }

  SyntaxNode Primary() {
    if (Peek().kind == TokenKind::LParen) {
      Enter();
      Advance();
      SyntaxNode inner = Or();
      if (Peek().kind != TokenKind::RParen) Expected("')'");
      Advance();
      --depth_;
      return inner;
    }
    SyntaxNode node;
    // Literals are allowed on this side too; the binder swaps or folds them.
    node.lhs = ReadOperand();
    if (Peek().kind == TokenKind::Is) {
      Advance();
      node.kind = SyntaxNode::Kind::IsNull;
      if (Peek().kind == TokenKind::Not) {
        Advance();
        node.kind = SyntaxNode::Kind::IsNotNull;
      }
      if (Peek().kind != TokenKind::Null) Expected(node.kind == SyntaxNode::Kind::IsNull ? "NULL ou NOT NULL" : "NULL");
      Advance();
      return node;
    }
    if (Peek().kind != TokenKind::Compare) Expected("operador de comparação ou IS");
    node.kind = SyntaxNode::Kind::Compare;
    // Advance returns the token it steps over, here the operator.
    node.op = Advance().op;
    node.rhs = ReadOperand();
    return node;
  }

  Operand ReadOperand() {
    const Token& t = Peek();
    Operand o;
    o.pos = t.pos;
    switch (t.kind) {
      case TokenKind::Name: o.kind = Operand::Kind::Field; o.text = t.text; break;
      case TokenKind::String: o.kind = Operand::Kind::String; o.text = t.text; break;
      case TokenKind::Number: o.kind = Operand::Kind::Number; o.number = t.number; break;
      default: Expected("campo, texto ou número");
    }
    Advance();
    return o;
  }

  std::vector<Token> t_;
  std::size_t k_ = 0;
  int depth_ = 0;
};

}  // namespace

SyntaxNode Parse(std::string_view text) { return Parser(Tokenize(text)).Run(); }

}  // namespace plat::filter::detail
