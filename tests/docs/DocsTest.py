#!/usr/bin/env python3
"""What the documents say about the tree, held to the tree.

    tests/docs/DocsTest.py SOURCE-DIR CHECK

CHECK is one of:
  paths        every path README.md, docs/*.md and the manual page name exists;
  variables    every variable of docs/testing.md's table is read by the files
               the table names, with the default it states, and every count
               and seed a reader takes is in the table;
  readers      the three readers of counts and seeds refuse alike;
  commands     every command of the README's code blocks is run, here or by
               the command named for it (so none runs twice);
  performance  each listing of docs/performance.md follows its command and is
               in that command's output format (its figures are left alone).
"""
import os
import re
import subprocess
import sys

root = sys.argv[1]
failures = []


def fail(text):
    failures.append(text)


def read(path):
    with open(os.path.join(root, path), encoding='utf-8') as f:
        return f.read()


def documents():
    names = ['README.md', 'packaging/trovaradici.1.in']
    names += ['docs/' + n for n in sorted(os.listdir(os.path.join(root, 'docs'))) if n.endswith('.md')]
    return names


def code_blocks(text):
    """The indented blocks of a Markdown text, as lists of lines, in order,
    each with the line index where it starts."""
    blocks, current, start, previous_blank = [], [], 0, True
    for i, line in enumerate(text.split('\n')):
        if line.startswith('    ') and (current or previous_blank):
            if not current:
                start = i
            current.append(line[4:])
        elif current and line.strip() == '':
            current.append('')
        else:
            if current:
                blocks.append((start, [l for l in current]))
                current = []
        previous_blank = line.strip() == ''
    if current:
        blocks.append((start, current))
    return [(start, lines[:len(lines) - next((i for i, l in enumerate(reversed(lines)) if l), 0)])
            for start, lines in blocks]


# -- paths --------------------------------------------------------------------

def check_paths():
    top = set(os.listdir(root)) - {'build', '.git'}
    for document in documents():
        text = read(document)
        here = os.path.dirname(document)
        spans = re.findall(r'`([^`\n]+)`', text)
        spans += [line for _, block in code_blocks(text) for line in block]
        spans += re.findall(r'^\.(?:IR|I|B) (\S+)', text, re.M)
        names = {token.strip('",;:()').rstrip('.') for span in spans for token in span.split()}
        for name in sorted(names):
            name = name.split('#')[0]
            if name.startswith('./'):
                name = name[2:]
            first = name.split('/')[0]
            if '/' not in name or first not in top or re.search(r'[<>*$]|[A-Z]{2,}-', name):
                continue
            if not os.path.exists(os.path.join(root, name)):
                fail(f'{document} names {name}, which does not exist')
        for link in re.findall(r'\]\(([^)#\s]+)', text) + re.findall(r'src="([^"]+)"', text):
            if not re.match(r'\w+:', link) and not os.path.exists(os.path.join(root, here, link)):
                fail(f'{document} links to {link}, which does not exist')


# -- variables ----------------------------------------------------------------

Readers = [  # a count or seed taken by one of the three readers
    re.compile(r'whole_number\s+([A-Z][A-Z0-9_]+)'),
    re.compile(r"wholeNumber\('([A-Z][A-Z0-9_]+)'"),
    re.compile(r'NumberFromEnvironment\(\{"([A-Z][A-Z0-9_]+)"'),
]


def variables_table():
    text = read('docs/testing.md')
    rows = []
    section = re.search(r'^## Counts, seeds and other variables\n(.*?)^## ', text, re.M | re.S)
    if not section:
        fail('docs/testing.md has no section "Counts, seeds and other variables"')
        return rows
    for line in section.group(1).split('\n'):
        cells = [c.strip() for c in line.strip().strip('|').split('|')]
        if len(cells) != 4 or cells[0] in ('Variable', '---'):
            continue
        ticks = [re.findall(r'`([^`]+)`', c) for c in cells[:3]]
        rows.append((ticks[0], ticks[1], ticks[2]))
    if not rows:
        fail("docs/testing.md's variables table has no rows")
    return rows


def check_variables():
    rows = variables_table()
    readers = {}
    for variables, files, defaults in rows:
        for k, variable in enumerate(variables):
            default = defaults[k] if len(defaults) == len(variables) else (defaults[0] if defaults else None)
            for file in files:
                if not os.path.isfile(os.path.join(root, file)):
                    fail(f'the variables table names {file} for {variable}, which does not exist')
                    continue
                lines = read(file).split('\n')
                near = [i for i, l in enumerate(lines) if re.search(r'\b' + variable + r'\b', l)]
                if not near:
                    fail(f'{file} does not read {variable}, as the variables table says')
                elif default and not any(default in l for i in near for l in lines[max(0, i - 3):i + 4]):
                    fail(f'{file} does not read {variable} with the default {default} the table states')
                readers.setdefault(variable, set()).add(file)
    # The other way: every count and seed that a reader takes is in the table.
    for folder in ('tools', 'tests', 'bench'):
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                if 'node_modules' in relative or not name.endswith(('.sh', '.js', '.cpp', '.h', '')) \
                        or relative in ('tools/counts.sh', 'tests/web/counts.js', 'tests/docs/DocsTest.py'):
                    continue
                try:
                    text = open(path, encoding='utf-8').read()
                except (UnicodeDecodeError, IsADirectoryError):
                    continue
                for reader in Readers:
                    for variable in reader.findall(text):
                        if relative not in readers.get(variable, ()):
                            fail(f'{relative} reads {variable}, which the variables table does not list for it')


# -- readers ------------------------------------------------------------------

def check_readers():
    # value (None: unset), least, what each reader must give: a number, or
    # a refusal naming the variable.
    cases = [(None, 1, 5), ('7', 1, 7), ('007', 1, 7), ('0', 0, 0), ('', 1, None), ('abc', 1, None),
             ('-1', 1, None), ('1.5', 1, None), ('0', 1, None), (' 7', 1, None), ('99999999999999999999', 1, None)]
    shell = os.path.join(root, 'tools/counts.sh')
    js = os.path.join(root, 'tests/web/counts.js')
    for value, least, expected in cases:
        env = {k: v for k, v in os.environ.items() if k != 'TROVARADICI_SOME_CASES'}
        if value is not None:
            env['TROVARADICI_SOME_CASES'] = value
        runs = {
            'tools/counts.sh': ['sh', '-c', f'. "{shell}" && whole_number TROVARADICI_SOME_CASES 5 {least}'],
            'tests/web/counts.js': ['node', '-e', f'console.log(require("{js}").wholeNumber('
                                    f'"TROVARADICI_SOME_CASES", 5, {least}))'],
        }
        for reader, command in runs.items():
            try:
                run = subprocess.run(command, env=env, capture_output=True, text=True)
            except FileNotFoundError:
                fail(f'{reader}: no {command[0]} to run it with')
                continue
            said = f'{reader} with {value!r}: status {run.returncode}, {run.stdout.strip()!r} {run.stderr.strip()[:200]!r}'
            if expected is None:
                if run.returncode == 0 or 'TROVARADICI_SOME_CASES' not in run.stderr:
                    fail(f'{said}: not refused by name')
            elif run.returncode != 0 or run.stdout.strip() != str(expected):
                fail(f'{said}: expected {expected}')


# -- commands -----------------------------------------------------------------

def check_commands():
    readme = read('README.md')
    tools_test = read('tools/test').split('\n')
    ci = read('.ci/run').split('\n')
    test_cross = read('tools/test-cross')
    functions = read('core/FunctionFamilies.h')
    changelog_version = re.match(r'\S+ \(([^)]+)\)', read('debian/changelog')).group(1)
    changing = re.search(r'^## Changing F\(x\)\n(.*?)^## ', readme, re.M | re.S).group(1)
    example = [line for _, block in code_blocks(changing) for line in block][:2]

    def run_by(lines, command):
        return any(line.strip() == command for line in lines)

    for _, block in code_blocks(readme):
        for command in filter(None, block):
            if command in example:
                # The example's line as it stands, and its edit, which
                # ChangingFxTest makes.
                if command == example[0] and command.strip() not in functions:
                    fail(f'the README\'s example line "{command}" is not in core/FunctionFamilies.h')
                continue
            if command == './tools/run':
                # tests/qt's ProcessTest runs it without a display; ChangingFxTest with one.
                if 'tools/run' not in read('tests/qt/CMakeLists.txt'):
                    fail('no test runs ./tools/run without a display')
            elif command in ('./tools/test', './tools/test-cross'):
                if not run_by(ci, command):
                    fail(f'CI (.ci/run) does not run {command}')
            elif command.startswith('sudo apt install ./build/package/'):
                # Installed from the package tools/test builds, by its autopkgtest.
                if not run_by(tools_test, 'tests/package/AutopkgTest.sh build/package build/package/autopkgtest'):
                    fail('tools/test does not install the package (AutopkgTest.sh)')
                if not command.endswith(f'/trovaradici_{changelog_version}_amd64.deb'):
                    fail(f'the README installs {command.split()[-1]}, not the version {changelog_version}')
            elif command in ('./tools/package-windows', './tools/package-web'):
                if not re.search(r'^\s*(\S+=\S+ )*(zip=\$\()?' + re.escape(command[2:]) + r'\b', test_cross, re.M):
                    fail(f'tools/test-cross does not run {command}')
            elif not run_by(tools_test, command):
                fail(f'the README\'s command "{command}" is run neither by tools/test nor by a test')


# -- performance --------------------------------------------------------------

# Where each command's output comes from: its own printing, or the program it runs.
Formats = {
    'bench/table.sh': ['bench/table.sh'],
    'bench/web/measure.sh': ['bench/web/measure.sh'],
    'bench/startup/measure.sh': ['bench/startup/measure.sh'],
    'bench/dayofuse/measure.sh': ['bench/dayofuse/DayOfUse.cpp'],
}


def template_pattern(template):
    parts = re.split(r'\$\{[^}]*\}|\$\([^)]*\)|\$\w+|%[-+ #0-9.]*(?:l|ll|z)?[dfsugx]', template)
    return re.compile('(.+?)'.join(re.escape(p) for p in parts))


def line_formats(source):
    text = read(source)
    templates = re.findall(r'console\.log\(`(.*)`\);', text)
    templates += re.findall(r'^\s*echo "(.*)"\s*$', text, re.M)
    templates += [t for t in re.findall(r'printf\("?(.*?)\\n"', text) if 'stderr' not in t]
    templates += re.findall(r'(?<!f)printf "(.*?)\\n"', text)
    templates += re.findall(r'std::printf\("(.*?)\\n"', text)
    return [template_pattern(t) for t in set(templates)]


def table_format():
    text = read('bench/table.sh')
    header = re.findall(r'print "(\|[^"]*)"', text)
    labels = re.findall(r'(?:backend|row)\("([^"]+)"', text)
    return header, labels


def awk_formats(source):
    """The lines an awk program in a shell script prints: `print "a" x "b"`,
    each variable part matching any text, and its targets' lines, each under
    the label the script gives it."""
    text = read(source).replace("\'\"\'\"\'", "\'")
    patterns = []
    for args in re.findall(r'^\s*print (".*)$', text, re.M):
        parts = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
        patterns.append(re.compile('(.+?)'.join(re.escape(p) for p in parts)))
    for label in re.findall(r'against\("([^"]+)"', text):
        patterns.append(re.compile(re.escape(label) + r': (.+?) against (.+?), \d+\.\d\dx \(target <= [\d.]+\)'))
        patterns.append(re.compile(re.escape(label) + ': not measured'))
    return patterns + [template_pattern(t) for t in re.findall(r'^\s*echo "(.*)"\s*$', text, re.M)]


def check_table(command, listing):
    header, labels = table_format()
    table = [l for l in listing if l.startswith('|')]
    if table[:2] != header:
        fail(f'the table under {command} does not start with the header it prints: {table[:2]}')
    got = [re.match(r'\| ([^|]+) \|', row).group(1) for row in table[2:]]
    if got != labels:
        fail(f'the rows under {command} are {got}, where it prints {labels}')
    for row in table[2:]:
        for cell in row.strip('|').split('|')[1:]:
            if not re.fullmatch(r' (\d+(\.\d+)? (µs|ns|ms))? ', cell):
                fail(f'under {command}, "{cell}" is not a figure as it prints them')
    patterns = awk_formats('bench/table.sh')
    for line in listing:
        if line and not line.startswith('|') and not any(p.fullmatch(line) for p in patterns):
            fail(f'under {command}, "{line}" is not a line it prints')


def page_files():
    cmake = read('window/web/CMakeLists.txt')
    files = re.search(r'set\(TROVARADICI_PAGE_FILES(.*?)\)', cmake, re.S).group(1).split()
    return {os.path.basename(f) for f in files if not f.endswith('.txt')} | {'trovaradici.js'}


def check_performance():
    text = read('docs/performance.md')
    lines = text.split('\n')
    blocks = code_blocks(text)
    # A command is a one-line block; it may take arguments.
    commands = [(start, block[0].split()[0]) for start, block in blocks
                if len(block) == 1 and block[0].startswith('bench/')]
    if not commands:
        fail('docs/performance.md names no command')
    for n, (start, command) in enumerate(commands):
        if command not in Formats:
            fail(f'docs/performance.md runs {command}, whose output format this test does not know')
            continue
        end = commands[n + 1][0] if n + 1 < len(commands) else len(lines)
        following = [b for b in blocks if start < b[0] < end]
        table = [l for l in lines[start + 1:end] if l.startswith('|')]
        if command == 'bench/table.sh':
            listing = [l for b in following for l in b[1]]
            if not listing:
                fail(f'docs/performance.md has no listing under {command}')
            else:
                check_table(command, listing)
            continue
        if not following:
            fail(f'docs/performance.md has no listing under {command}')
            continue
        patterns = [p for source in Formats[command] for p in line_formats(source)]
        listing = following[0][1]
        for line in listing:
            if not any(p.fullmatch(line) for p in patterns):
                fail(f'under {command}, "{line}" is not a line it prints')
        if command == 'bench/web/measure.sh':
            listed = {m.group(1) for m in (re.fullmatch(r'  (\S+): \d+ bytes, \d+ gzip', l) for l in listing) if m}
            if listed != page_files():
                fail(f'under {command} the page\'s files are {sorted(listed)}, where it weighs {sorted(page_files())}')


checks = {'paths': check_paths, 'variables': check_variables, 'readers': check_readers,
          'commands': check_commands, 'performance': check_performance}
checks[sys.argv[2]]()
for failure in failures:
    print('FAIL:', failure)
sys.exit(1 if failures else 0)
