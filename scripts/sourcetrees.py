"""Small source trees for the checks' own tests."""
import os


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(text)


def lib(name, deps=''):
    return {name + '/CMakeLists.txt': 'quenda_library(%s%s)\n' % (name, ' DEPS ' + deps if deps else '')}
