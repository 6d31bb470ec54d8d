"""The compiler of board descriptions; docs/settings.md describes their notation.

syntax        text to a tree of lines
variables     the `variable` blocks
form_set      the `formset` and `form` blocks, through `items` and `expression`, into a `model`
string_table  string ids and translations
ifr           the forms package
setup_data    the SetupDataBlob
defaults      the default-value streams
headers       the C++ names of all this
"""
