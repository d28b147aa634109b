#!/usr/bin/env python3
"""Makes Brindavo's default catalogues and portion lists from data/sources/.

    python3 scripts/make-catalogues.py [--check]

Reads data/sources/ (foods.tsv, catalogue.tsv, dishes.txt, measures.tsv,
measures-i18n.tsv) and writes into data/:

  brindavo_en.txt, brindavo_ru.txt, brindavo_lt.txt
      the shipped catalogues, the foods of catalogue.tsv in its order;
  usda-sr24_en.txt
      every SR24 food that has an energy value, named by USDA's description;
  brindavo_portions_en.txt, brindavo_portions_ru.txt, brindavo_portions_lt.txt
      the household portions of the shipped SR24 foods.

The same sources always give the same bytes. With --check nothing is written:
the script says which files differ from what it would write, and exits 1 if any
does. Any fault in the sources (a food the map names that SR24 lacks, a name
twice in a language, an ingredient whose SR24 name differs ...) stops it with
the file and line at fault. Standard library only.
"""
import math
import os
import re
import sys
from decimal import Decimal, ROUND_HALF_UP

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
SOURCES = os.path.join(DATA, "sources")
LANGUAGES = ("en", "ru", "lt")
BOM = "\ufeff"


class SourceError(Exception):
    pass


def fail(where, what):
    raise SourceError(f"{where}: {what}")


def read_tsv(name, header):
    """The rows of a tab-separated source file (UTF-8, LF) after its header."""
    path = os.path.join(SOURCES, name)
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    if "\r" in text:
        fail(name, "holds a CR; the sources use LF alone")
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    if not lines or lines[0].split("\t") != header:
        fail(f"{name}:1", "the header must be " + "\\t".join(header))
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        cells = line.split("\t")
        if len(cells) != len(header):
            fail(f"{name}:{number}", f"{len(cells)} cells, not {len(header)}")
        rows.append((number, cells))
    return rows


# Figures -------------------------------------------------------------------------------

NUMBER = re.compile(r"^\d+(?:\.\d+)?$")


def plain(text):
    """A decimal text without trailing zeros after the point: 2.0 is 2, 13.80 is 13.8."""
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def rounded(text, decimals):
    """SR24's decimal text rounded to `decimals` places, halves up, as decimal text
    (the text's own value, never a binary double's): 0.15 gives 0.2. Empty stays empty."""
    if text == "":
        return ""
    value = Decimal(text).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    return plain(format(value, "f"))


def round_half_even(value):
    """The program's rounding of a worked-out figure: the nearest whole number, an exact
    half to the even neighbour, over the double as it stands."""
    down = math.floor(value)
    diff = value - down
    if diff < 0.5:
        return float(down)
    if diff > 0.5:
        return float(down + 1)
    return float(down) if math.fmod(down, 2.0) == 0 else float(down + 1)


def figure_text(value):
    """A worked-out figure as the program writes it: the shortest text that reads back
    (12.3, 0, 246)."""
    if value == 0:
        return "0"
    text = repr(value)
    if "e" in text or "inf" in text or "nan" in text:
        raise ValueError(f"figure out of range: {text}")
    return plain(text)


def dish_of(ingredients, cooked):
    """Per 100 g of the cooked dish, computed as the program's recipe rule computes it
    (src/recipes/RecipeRules.cpp), in the same order of double operations: each
    ingredient as (grams, kcal, protein, fat, carbohydrate), the figures as doubles or
    None where unknown. Gives the four figures as text."""
    kcal = 0.0
    for grams, energy, *_ in ingredients:
        kcal += energy * grams / 100
    figures = [figure_text(round_half_even(kcal / cooked * 100))]
    for k in range(3):
        total = 0.0
        for ingredient in ingredients:
            per100g = ingredient[2 + k]
            if per100g is None:
                total = None
                break
            total += per100g * ingredient[0] / 100
        figures.append("" if total is None else
                       figure_text(round_half_even(total / cooked * 100 * 10) / 10))
    return figures


# Sources -------------------------------------------------------------------------------

def load_foods():
    foods = {}
    for number, (ndb, name, energy, protein, fat, carbs) in read_tsv(
            "foods.tsv", ["ndb", "name", "Energy", "Protein", "Fat", "Carbs"]):
        where = f"foods.tsv:{number}"
        if not re.fullmatch(r"\d{5}", ndb):
            fail(where, f"bad ndb {ndb!r}")
        if ndb in foods:
            fail(where, f"ndb {ndb} twice")
        for value in (energy, protein, fat, carbs):
            if value and not NUMBER.match(value):
                fail(where, f"bad figure {value!r}")
        foods[ndb] = {"name": name, "figures": [energy, protein, fat, carbs]}
    return foods


def catalogue_figures(food):
    """An SR24 food's figures as a catalogue line holds them."""
    energy, protein, fat, carbs = food["figures"]
    return [rounded(energy, 0), rounded(protein, 1), rounded(fat, 1), rounded(carbs, 1)]


INGREDIENT = re.compile(r"^(\d{5}) (.+) = (\d+(?:\.\d+)?)$")
RECIPE_KEYS = ("dish", "en", "ru", "lt", "cooked", "note")
STANDARD_KEYS = ("standard", "en", "ru", "lt", "kcal", "protein", "fat", "carbohydrate",
                 "source")


def load_dishes(foods):
    """The recipes and standard foods of dishes.txt by their source key
    ("recipe:<id>", "standard:<id>"), each with its names and figures."""
    path = os.path.join(SOURCES, "dishes.txt")
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    entries = {}
    block = []
    for number, line in enumerate(lines + [""], start=1):
        if line.startswith("#"):
            continue
        if line.strip():
            block.append((number, line))
            continue
        if block:
            key, entry = dish_entry(block, foods)
            if key in entries:
                fail(f"dishes.txt:{block[0][0]}", f"{key} twice")
            entries[key] = entry
            block = []
    return entries


def dish_entry(block, foods):
    first = block[0][1].split(": ", 1)[0]
    keys = RECIPE_KEYS if first == "dish" else STANDARD_KEYS if first == "standard" else None
    where = f"dishes.txt:{block[0][0]}"
    if keys is None:
        fail(where, "a block begins with dish: or standard:")
    fields = {}
    ingredients = []
    for number, line in block:
        match = INGREDIENT.match(line)
        if match and first == "dish":
            ndb, name, grams = match.groups()
            at = f"dishes.txt:{number}"
            if ndb not in foods:
                fail(at, f"no SR24 food {ndb}")
            if foods[ndb]["name"] != name:
                fail(at, f"SR24 names {ndb} {foods[ndb]['name']!r}, not {name!r}")
            if not Decimal(grams) > 0:
                fail(at, "grams must be more than 0")
            figures = [None if text == "" else float(text)
                       for text in catalogue_figures(foods[ndb])]
            if figures[0] is None:
                fail(at, f"{ndb} has no energy")
            ingredients.append((float(grams), *figures))
            continue
        key, sep, value = line.partition(": ")
        if not sep or key not in keys or key in fields:
            fail(f"dishes.txt:{number}", f"unexpected line {line!r}")
        fields[key] = value
    missing = [key for key in keys if key not in fields]
    if missing:
        fail(where, "missing " + ", ".join(missing))
    names = [fields[language] for language in LANGUAGES]
    if first == "dish":
        if not ingredients:
            fail(where, "a recipe without ingredients")
        if not NUMBER.match(fields["cooked"]) or not Decimal(fields["cooked"]) > 0:
            fail(where, f"cooked weight {fields['cooked']!r}")
        figures = dish_of(ingredients, float(fields["cooked"]))
        return f"recipe:{fields['dish']}", {"names": names, "figures": figures}
    figures = []
    for key in ("kcal", "protein", "fat", "carbohydrate"):
        if not NUMBER.match(fields[key]):
            fail(where, f"{key} {fields[key]!r}")
        figures.append(plain(fields[key]))
    return f"standard:{fields['standard']}", {"names": names, "figures": figures}


def check_name(where, name):
    if not name or name != name.strip() or any(c in name for c in ";\t\r\n"):
        fail(where, f"bad name {name!r}")


def load_map(foods, dishes):
    """The shipped foods in catalogue order: (source, [en, ru, lt], figures, ndb or None)."""
    shipped = []
    sources = set()
    seen = [{} for _ in LANGUAGES]
    for number, (source, *names) in read_tsv("catalogue.tsv", ["source", *LANGUAGES]):
        where = f"catalogue.tsv:{number}"
        if source in sources:
            fail(where, f"{source} twice")
        sources.add(source)
        kind, _, key = source.partition(":")
        if kind == "sr24":
            if key not in foods:
                fail(where, f"no SR24 food {key}")
            figures = catalogue_figures(foods[key])
            if figures[0] == "":
                fail(where, f"SR24 food {key} has no energy")
            ndb = key
        elif kind in ("recipe", "standard"):
            if source not in dishes:
                fail(where, f"dishes.txt has no {source}")
            if dishes[source]["names"] != names:
                fail(where, f"names differ from dishes.txt's for {source}")
            figures = dishes[source]["figures"]
            ndb = None
        else:
            fail(where, f"unknown source {source!r}")
        for k, name in enumerate(names):
            check_name(where, name)
            folded = name.casefold()
            if folded in seen[k]:
                fail(where, f"{LANGUAGES[k]} name {name!r} already at line {seen[k][folded]}")
            seen[k][folded] = number
        shipped.append((source, names, figures, ndb))
    return shipped


# Files ---------------------------------------------------------------------------------

def product_list(lines):
    """A product list file: UTF-8 with a byte-order mark, CR LF between lines."""
    return (BOM + "\r\n".join(";".join(cells) + ";" for cells in lines)).encode("utf-8")


def usda_table(foods):
    """Every SR24 food with an energy, in SR24's order, named by USDA's description with
    ";" made ","; where descriptions are equal (ignoring case), each gets its ndb in
    brackets."""
    rows = [(ndb, food["name"].replace(";", ","), food)
            for ndb, food in foods.items() if food["figures"][0] != ""]
    count = {}
    for _, name, _ in rows:
        count[name.casefold()] = count.get(name.casefold(), 0) + 1
    lines = []
    seen = set()
    for ndb, name, food in rows:
        if count[name.casefold()] > 1:
            name = f"{name} ({ndb})"
        if name.casefold() in seen:
            fail("foods.tsv", f"{name!r} stays twice")
        seen.add(name.casefold())
        lines.append([name, *catalogue_figures(food)])
    return lines


def portion_lists(shipped):
    """The household portions of the shipped SR24 foods in each language, in catalogue
    order and SR24's order within a food; a portion given twice alike is given once."""
    measures = {}
    for number, (ndb, amount, measure, grams) in read_tsv(
            "measures.tsv", ["ndb", "amount", "measure", "grams"]):
        where = f"measures.tsv:{number}"
        if not NUMBER.match(amount) or not Decimal(amount) > 0:
            fail(where, f"amount {amount!r}")
        if not NUMBER.match(grams) or not Decimal(grams) > 0:
            fail(where, f"grams {grams!r}")
        if not measure or any(c in measure for c in "\t\r\n"):
            fail(where, f"measure {measure!r}")
        portions = measures.setdefault(ndb, [])
        if (amount, measure, grams) not in portions:
            portions.append((amount, measure, grams))
    translated = {}
    for number, (measure, ru, lt) in read_tsv("measures-i18n.tsv", ["measure", "ru", "lt"]):
        if measure in translated:
            fail(f"measures-i18n.tsv:{number}", f"{measure!r} twice")
        for text in (ru, lt):
            if not text or text != text.strip() or any(c in text for c in "\t\r\n"):
                fail(f"measures-i18n.tsv:{number}", f"bad translation {text!r}")
        translated[measure] = {"en": measure, "ru": ru, "lt": lt}
    shipped_ndbs = {ndb for _, _, _, ndb in shipped if ndb}
    for ndb in measures:
        if ndb not in shipped_ndbs:
            fail("measures.tsv", f"{ndb} is no shipped food")
    files = {}
    for k, language in enumerate(LANGUAGES):
        lines = ["food\tamount\tmeasure\tgrams"]
        for _, names, _, ndb in shipped:
            for amount, measure, grams in measures.get(ndb, []) if ndb else []:
                if measure not in translated:
                    fail("measures-i18n.tsv", f"no translation of {measure!r}")
                lines.append("\t".join((names[k], amount, translated[measure][language], grams)))
        files[language] = ("\n".join(lines) + "\n").encode("utf-8")
    unused = set(translated) - {m for ps in measures.values() for _, m, _ in ps}
    if unused:
        fail("measures-i18n.tsv", f"{len(unused)} measures no shipped food uses")
    return files


def outputs():
    foods = load_foods()
    dishes = load_dishes(foods)
    shipped = load_map(foods, dishes)
    files = {}
    for k, language in enumerate(LANGUAGES):
        files[f"brindavo_{language}.txt"] = product_list(
            [[names[k], *figures] for _, names, figures, _ in shipped])
    files["usda-sr24_en.txt"] = product_list(usda_table(foods))
    for language, content in portion_lists(shipped).items():
        files[f"brindavo_portions_{language}.txt"] = content
    return files


def main(arguments):
    check = arguments == ["--check"]
    if arguments and not check:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        files = outputs()
    except SourceError as error:
        print(f"make-catalogues: {error}", file=sys.stderr)
        return 1
    differ = 0
    for name, content in files.items():
        path = os.path.join(DATA, name)
        try:
            with open(path, "rb") as f:
                same = f.read() == content
        except FileNotFoundError:
            same = False
        if check:
            if not same:
                print(f"{name} differs from its sources")
                differ += 1
        elif not same:
            with open(path + ".new", "wb") as f:
                f.write(content)
            os.replace(path + ".new", path)
            print(f"{name}: written, {len(content)} bytes")
        else:
            print(f"{name}: as it was")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
