"""Conditions, parsed into postfix order.

    condition   = conjunction {"or" conjunction}
    conjunction = negation {"and" negation}
    negation    = "not" negation | "(" condition ")" | "true" | comparison
    comparison  = operand RELATION operand
    operand     = NUMBER | FIELD ["&" NUMBER]
"""

from dataclasses import dataclass

from .variables import Field

RELATIONS = ("==", "!=", "<", "<=", ">", ">=")
_ANY_VALUE = range(1 << 64)


@dataclass(frozen=True)
class Term:
    """One step of a postfix expression."""

    operator: str  # A relation, "and", "or", "not", "&", "true", "mark", "field" or "number".
    field: Field | None = None
    value: int = 0


def mark(field, value):
    """The short form of ==, by which the setup recognises its special items.

    Ordinary conditions never take this form, so none of them is mistaken for a mark.
    """
    return [Term("mark", field, value)]


def bit_is_clear(field, bit):
    return [Term("field", field), Term("number", value=1 << bit), Term("&"),
            Term("number", value=0), Term("==")]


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
        left = self._operand(_ANY_VALUE)
        relation = self.line.lookup({relation: relation for relation in RELATIONS}, "comparison")
        right = self._operand(left[0].field.values if left[0].field else _ANY_VALUE)
        return [*left, *right, Term(relation)]

    def _operand(self, allowed):
        if self.line.peek()[:1].isdigit():
            return [Term("number", value=self.line.number(allowed))]
        field = self.declarations.field(self.line)
        if field.is_text or field.signed:
            raise self.line.error(f"conditions compare unsigned numbers, and {field} is not one")
        terms = [Term("field", field)]
        if self.line.accept("&"):
            terms += [Term("number", value=self.line.number(field.values)), Term("&")]
        return terms
