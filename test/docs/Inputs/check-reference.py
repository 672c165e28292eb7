"""Checks the generated reference pages: every operation and every pass has
a description and an example.

usage: check-reference.py DIALECT_PAGE PASS_PAGE...

Prints one line per section that lacks either, then the number of sections
checked.
"""
import re
import sys

# Lines of a section that the generator writes itself.
GENERATED = ("_", "|", "<", "Syntax:", "Traits:", "Interfaces:", "Effects:",
             "#", "NOTE:")


def sections(text, title_pattern):
    """(title, body) of each `### ` section whose title matches."""
    for part in re.split(r"^### ", text, flags=re.M)[1:]:
        title, _, body = part.partition("\n")
        body = re.split(r"^#{1,3} ", body, flags=re.M)[0]
        if re.match(title_pattern, title):
            yield title.strip(), body


def has_description(body):
    # The description stands between the summary and syntax, and the lists
    # and tables that the generator writes after it.
    body = re.split(r"^(?:Traits:|Interfaces:|Effects:|####)", body,
                    flags=re.M)[0]
    body = re.sub(r"```.*?```", "", body, flags=re.S)
    return any(line.strip() and not line.startswith(GENERATED)
               for line in body.splitlines())


def check(name, text, title_pattern, fence):
    count = 0
    for title, body in sections(text, title_pattern):
        count += 1
        if not has_description(body):
            print(f"{name}: {title}: no description")
        if fence not in body:
            print(f"{name}: {title}: no example")
    return count


dialect = open(sys.argv[1]).read()
# Only the operations have examples; types and attributes follow them.
operations = dialect.partition("\n## Operations\n")[2]
operations = re.split(r"^## ", operations, flags=re.M)[0]
total = check(sys.argv[1], operations, r"`zel\.", "```mlir")
for page in sys.argv[2:]:
    total += check(page, open(page).read(), r"`-", "```")
print(f"checked {total} sections")
