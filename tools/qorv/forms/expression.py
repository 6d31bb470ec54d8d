"""Conditions, parsed into postfix order.

    condition   = conjunction {"or" conjunction}
    conjunction = negation {"and" negation}
    negation    = "not" negation | "(" condition ")" | "true" | comparison
    comparison  = FIELD "in" "(" NUMBER {"," NUMBER} ")" | operand RELATION operand
    operand     = NUMBER | FIELD ["&" NUMBER]
"""

from dataclasses import dataclass

from .variables import Field

RELATIONS = ("==", "!=", "<", "<=", ">", ">=")
_LONG_VALUES = range(1 << 64)


@dataclass(frozen=True)
class Term:
    """One step of a postfix expression."""

    operator: str  # A relation, "and", "or", "not", "&", "true", "in", "field" or "number".
    field: Field | None = None
    values: tuple = ()


def equals(field, value):
    return [Term("in", field, (value,))]


def read_condition(line, declarations):
    """Reads a condition from the line's next arguments and returns its terms."""
    return _Parser(line, declarations).condition()


class _Parser:
    def __init__(self, line, declarations):
        self.line = line
        self.declarations = declarations

    def condition(self):
        return self._chain("or", lambda: self._chain("and", self._negation))

    def _chain(self, operator, read_operand):
        terms = read_operand()
        while self.line.accept(operator):
            terms += [*read_operand(), Term(operator)]
        return terms

    def _negation(self):
        if self.line.accept("not"):
            return [*self._negation(), Term("not")]
        if self.line.accept("true"):
            return [Term("true")]
        if self.line.accept("("):
            terms = self.condition()
            self.line.expect(")")
            return terms
        return self._comparison()

    def _comparison(self):
        left = self._operand()
        field = left[0].field if len(left) == 1 else None
        is_short = field and field.width <= 2
        if is_short and self.line.accept("in"):
            return [Term("in", field, self._list(field))]
        relation = self.line.lookup({relation: relation for relation in RELATIONS}, "comparison")
        right = self._operand(field.values if field else _LONG_VALUES)
        if is_short and relation in ("==", "!=") and right[0].operator == "number":
            return equals(field, right[0].values[0]) + ([Term("not")] if relation == "!=" else [])
        return [*left, *right, Term(relation)]

    def _list(self, field):
        self.line.expect("(")
        values = [self.line.number(field.values)]
        while self.line.accept(","):
            values.append(self.line.number(field.values))
        self.line.expect(")")
        return tuple(values)

    def _operand(self, allowed=_LONG_VALUES):
        if self.line.peek()[:1].isdigit():
            return [Term("number", values=(self.line.number(allowed),))]
        field = self.declarations.field(self.line)
        if field.is_text or field.signed:
            raise self.line.error(f"conditions compare unsigned numbers, and {field} is not one")
        terms = [Term("field", field)]
        if self.line.accept("&"):
            terms += [Term("number", values=(self.line.number(field.values),)), Term("&")]
        return terms
