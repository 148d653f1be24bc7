/*
 * Turns a syntax tree into a flat program and works out, in the same walk, the equality terms an
 * index could use. Emit appends a node before its children and, once they are done, records where
 * its subtree ends; chains, null tests and comparisons fill in their own node. Terms travel
 * upwards as return values, and nullopt means that no such set covers the matching rows. Text
 * constants are gathered in one arena, to which nodes refer by offset and length.
 */
#include "platform/filter/filter_binder.h"

#include <string>
#include <utility>

#include "platform/datetime.h"
#include "platform/filter/filter_error.h"

namespace plat::filter::detail {
namespace {

using Terms = std::optional<std::vector<EqualityTerm>>;

// The same comparison with its operands swapped: 'a' < X is X > 'a'.
CompareOp Mirror(CompareOp op) {
  switch (op) {
    case CompareOp::Lt: return CompareOp::Gt;
    case CompareOp::Le: return CompareOp::Ge;
    case CompareOp::Gt: return CompareOp::Lt;
    case CompareOp::Ge: return CompareOp::Le;
    // Eq and Ne read the same from both sides.
    default: return op;
  }
}

class Binder {
 public:
  Binder(const std::vector<FieldDef>& fields, CompiledFilter::Node& program)
      : fields_(fields), program_(program) {}

  Terms Emit(const SyntaxNode& n) {
    // The node takes its slot before its children, which puts the root at 0 and a first child
    // right after its parent.
    const std::size_t at = program_.nodes.size();
    program_.nodes.emplace_back();
    Terms terms;
    switch (n.kind) {
      case SyntaxNode::Kind::And:
      case SyntaxNode::Kind::Or: terms = EmitChain(n, at); break;
      case SyntaxNode::Kind::Not:
        Node(at).code = OpCode::Not;
        // The child's terms are dropped: they cover the rows it matches, and NOT wants the others.
        Emit(n.children.front());
        break;
      case SyntaxNode::Kind::IsNull:
      case SyntaxNode::Kind::IsNotNull: EmitNullTest(n, at); break;
      case SyntaxNode::Kind::Compare: terms = EmitCompare(n, at); break;
    }
    // One past the last node of the subtree, known only now. For A = 'x' OR B = 'y' the leaves at
    // 1 and 2 end at 2 and 3, and the OR at 0 ends at 3.
    Node(at).end = static_cast<std::uint32_t>(program_.nodes.size());
    return terms;
  }

 private:
  // By index: emitting children may move the vector.
  ProgramNode& Node(std::size_t at) { return program_.nodes[at]; }

  // Builds one node for the whole chain and merges the children's terms: OR needs the union, AND
  // can settle for one child's set. With A = 'x' AND (B = 'y' OR C = 'z') the sets have sizes 1
  // and 2, so A's single term is kept.
  Terms EmitChain(const SyntaxNode& n, std::size_t at) {
    const bool isOr = n.kind == SyntaxNode::Kind::Or;
    Node(at).code = isOr ? OpCode::Or : OpCode::And;
    Terms result;
    bool allHaveTerms = true;
    for (const SyntaxNode& child : n.children) {
      Terms t = Emit(child);
      if (!t) {
        // Only OR looks at this flag; an AND can still use the terms of another child.
        allHaveTerms = false;
        continue;
      }
      if (isOr) {
        if (!result) result.emplace();
        for (EqualityTerm& term : *t) result->push_back(std::move(term));
      } else if (!result || t->size() < result->size()) {
        // An AND needs only one side's rows; the smallest set, the first on a tie.
        result = std::move(t);
      }
    }
    // One branch without terms may match rows outside the union, as in A = 'x' OR B > 'y', so the
    // partial set must not be handed out.
    if (isOr && !allHaveTerms) result.reset();
    return result;
  }

  void EmitNullTest(const SyntaxNode& n, std::size_t at) {
    const bool isNull = n.kind == SyntaxNode::Kind::IsNull;
    if (n.lhs.kind != Operand::Kind::Field) {
      Node(at).code = isNull ? OpCode::False : OpCode::True;  // a literal is never null
      return;
    }
    Node(at).code = isNull ? OpCode::IsNull : OpCode::IsNotNull;
    Node(at).field = Resolve(n.lhs);
  }

  Terms EmitCompare(const SyntaxNode& n, std::size_t at) {
    // This reference stays valid because a comparison adds no further nodes to the vector.
    ProgramNode& node = Node(at);
    const Operand* a = &n.lhs;
    const Operand* b = &n.rhs;
    CompareOp op = n.op;
    // Puts the field on the left, so that 5 < X is stored as X > 5 and the evaluator needs no form
    // with the constant first.
    if (a->kind != Operand::Kind::Field && b->kind == Operand::Kind::Field) {
      std::swap(a, b);
      op = Mirror(op);
    }
    node.op = op;
    // After the swap, a left side that is no field means both sides are literals.
    if (a->kind != Operand::Kind::Field) {
      FoldConstants(node, *a, *b);
      return std::nullopt;
    }
    node.field = Resolve(*a);
    const FieldDef& def = fields_[node.field];
    if (b->kind == Operand::Kind::Field) {
      node.field2 = Resolve(*b);
      const FieldDef& def2 = fields_[node.field2];
      // Kinds must be identical: a float field against a date field is refused, though both are
      // read as numbers.
      if (def.kind != def2.kind)
        Fail(b->pos, "campos de tipos diferentes: " + def.name + " e " + def2.name);
      node.code = def.kind == FieldKind::String ? OpCode::FieldsString : OpCode::FieldsNumber;
      return std::nullopt;
    }
    switch (def.kind) {
      case FieldKind::String:
        if (b->kind != Operand::Kind::String)
          Fail(b->pos, "campo de texto " + def.name + " comparado com número");
        node.code = OpCode::FieldString;
        // The offset is the arena's size before the append on the line below, so this order
        // matters.
        node.offset = static_cast<std::uint32_t>(program_.arena.size());
        node.length = static_cast<std::uint32_t>(b->text.size());
        program_.arena += b->text;
        // Only equality on a text field yields a term; other operators, and number or date fields,
        // leave it to a scan.
        if (op == CompareOp::Eq) return std::vector<EqualityTerm>{{node.field, b->text}};
        return std::nullopt;
      case FieldKind::Float:
        if (b->kind != Operand::Kind::Number)
          Fail(b->pos, "campo numérico " + def.name + " comparado com texto");
        node.code = OpCode::FieldNumber;
        node.number = b->number;
        return std::nullopt;
      case FieldKind::DateTime:
        node.code = OpCode::FieldNumber;
        if (b->kind == Operand::Kind::Number) {
          node.number = b->number;
        } else {
          const std::optional<TDateTime> date = ParseBrDate(b->text);
          if (!date) Fail(b->pos, "data inválida '" + b->text + "' (use dd/mm/aaaa)");
          node.number = *date;
        }
        return std::nullopt;
    }
    return std::nullopt;
  }

  // Decides a comparison of two literals once, so 1 < 2 becomes True for every row. It reads
  // node.op, which the caller must have set.
  static void FoldConstants(ProgramNode& node, const Operand& a, const Operand& b) {
    if (a.kind != b.kind) Fail(b.pos, "comparação de texto com número");
    const bool holds = a.kind == Operand::Kind::String
                           ? Holds(node.op, std::string_view(a.text).compare(b.text))
                           : Holds(node.op, a.number, b.number);
    node.code = holds ? OpCode::True : OpCode::False;
  }

  // The first field whose name matches wins. The index returned refers to this field list, so the
  // program suits only rows numbered the same way.
  int Resolve(const Operand& o) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      if (EqualsNoCase(fields_[i].name, o.text)) return static_cast<int>(i);
    Fail(o.pos, "campo desconhecido: " + o.text);
  }

  const std::vector<FieldDef>& fields_;
  CompiledFilter::Node& program_;
};

}  // namespace

BoundFilter Bind(const SyntaxNode& root, const std::vector<FieldDef>& fields) {
  BoundFilter out;
  out.program = std::make_unique<CompiledFilter::Node>();
  out.candidates = Binder(fields, *out.program).Emit(root);
  return out;
}

}  // namespace plat::filter::detail
