"""The compiler of board descriptions; docs/settings.md describes their notation.

syntax        text to a tree of lines
variables     the `variable` blocks
form_set      the `formset` and `form` blocks, with conditions from `expression`
ifr           the forms package
setup_data    the SetupDataBlob
defaults      the default-value streams
headers       the C++ names of all this
"""
