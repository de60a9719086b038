"""The policy template of the settings, release/policy/Tacto.admx and its en-US Tacto.adml, as
Group Policy and the library take it: both well-formed, each name that the ADMX takes from the
ADML there; one policy for each setting that lives under the per-user key in either store mode,
naming exactly the key and value that the library reads for it, and one for the machine's store
mode. The settings and their places are the witnesses' (kRouteCases of the settings' host test,
written out by hand), the keys written out here, never the table. Then what an administrator's
policies would write, as a .reg made from the template's keys and values and imported into a Wine
prefix, is read back by tacto.exe settings, against the simulated driver: every value as set,
in store mode 3 when the store mode's policy is enabled and in store mode 2 when it is disabled.

    check_policy.py ADMX ADML WITNESS SCRIPTS BIN PREFIX
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

NS = {"p": "http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions"}
# Where the library reads its settings and its store mode, as its documentation says.
USER_KEY = r"SOFTWARE\Kovo\Padrix"
MACHINE_KEY = r"SOFTWARE\Kovo\Padrix"
MACHINE_KEY_ON_64 = r"SOFTWARE\WOW6432Node\Kovo\Padrix"
STORE_MODE_VALUE = "EnableMultiUser"

ADMX = ADML = WITNESS = SCRIPTS = BIN = PREFIX = None


def witness_settings():
    """{name: (id, under the per-user key in mode 2, in mode 3)} from kRouteCases."""
    with open(WITNESS) as f:
        text = f.read()
    rows = re.findall(r'\{(\d+), "(\w+)", Place::(User|Class), Place::(User|Class)\}', text)
    if len(rows) < 60:
        sys.exit(f"{WITNESS}: no table of the settings' places (kRouteCases) found")
    return {name: (int(id), mode2 == "User", mode3 == "User") for id, name, mode2, mode3 in rows}


def decimal_of(element):
    value = element.find("p:decimal", NS)
    return None if value is None else int(value.get("value"))


class PolicyTemplate(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.admx = ET.parse(ADMX).getroot()
        cls.adml = ET.parse(ADML).getroot()
        cls.policies = {p.get("name"): p for p in cls.admx.iterfind("p:policies/p:policy", NS)}

    def test_every_name_it_takes_from_the_words_is_there(self):
        strings = {s.get("id") for s in self.adml.iterfind("p:resources/p:stringTable/p:string", NS)}
        presentations = {p.get("id"): p for p in
                         self.adml.iterfind("p:resources/p:presentationTable/p:presentation", NS)}
        with open(ADMX) as f:
            text = f.read()
        for name in re.findall(r"\$\(string\.(\w+)\)", text):
            self.assertIn(name, strings, f"$(string.{name}) is not in the ADML")
        for policy in self.policies.values():
            presentation = re.fullmatch(r"\$\(presentation\.(\w+)\)", policy.get("presentation", ""))
            elements = {e.get("id") for e in policy.iterfind("p:elements/*", NS)}
            if presentation:
                self.assertIn(presentation.group(1), presentations)
                refs = {c.get("refId") for c in presentations[presentation.group(1)]}
                self.assertEqual(refs, elements, policy.get("name"))
            else:
                self.assertEqual(elements, set(), f"{policy.get('name')} has no presentation")

    def test_a_policy_for_each_setting_under_the_per_user_key(self):
        expected = {name: id for name, (id, mode2, mode3) in witness_settings().items()
                    if mode2 or mode3}
        users = {n: p for n, p in self.policies.items() if p.get("class") == "User"}
        names = {}
        for name, policy in users.items():
            self.assertEqual(policy.get("key"), USER_KEY, name)
            elements = policy.findall("p:elements/*", NS)
            self.assertEqual(len(elements), 1, name)
            self.assertEqual(elements[0].tag, f"{{{NS['p']}}}decimal", name)
            self.assertIsNone(elements[0].get("key"), f"{name}: an element of another key")
            self.assertEqual(elements[0].get("storeAsText"), None, f"{name}: not a REG_DWORD")
            names[elements[0].get("valueName")] = name
        self.assertEqual(sorted(names), sorted(expected))
        strings = {s.get("id"): s.text for s in
                   self.adml.iterfind("p:resources/p:stringTable/p:string", NS)}
        for value, policy in names.items():
            self.assertIn(f"setting {expected[value]}", strings[policy], value)

    def test_the_machines_store_mode(self):
        machine = [p for p in self.policies.values() if p.get("class") == "Machine"]
        self.assertEqual(len(machine), 1)
        policy = machine[0]
        self.assertEqual((policy.get("key"), policy.get("valueName")),
                         (MACHINE_KEY, STORE_MODE_VALUE))
        self.assertEqual(decimal_of(policy.find("p:enabledValue", NS)), 1)
        self.assertEqual(decimal_of(policy.find("p:disabledValue", NS)), 0)
        # The 32-bit view too, which Tacto.dll reads on 64-bit Windows.
        for state, value in (("enabledList", 1), ("disabledList", 0)):
            items = policy.findall(f"p:{state}/p:item", NS)
            self.assertEqual([(i.get("key"), i.get("valueName"),
                               decimal_of(i.find("p:value", NS))) for i in items],
                             [(MACHINE_KEY_ON_64, STORE_MODE_VALUE, value)], state)

    def test_a_reg_of_its_values_is_read_back_by_tacto(self):
        # What the policies write when each is enabled with a value of its own.
        values = {}
        for policy in self.policies.values():
            if policy.get("class") != "User":
                continue
            element = policy.find("p:elements/p:decimal", NS)
            values[element.get("valueName")] = 1000 + len(values)
        machine = next(p for p in self.policies.values() if p.get("class") == "Machine")
        env = dict(os.environ, WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d")
        work = tempfile.mkdtemp(prefix="tacto-policy-")
        subprocess.run(["bash", os.path.join(SCRIPTS, "wine-prefix.sh"), PREFIX, "start"],
                       check=True, env=env)
        try:
            for enabled, store_mode in ((1, 3), (0, 2)):
                with self.subTest(store_mode=store_mode):
                    lines = ["Windows Registry Editor Version 5.00", "",
                             f"[HKEY_CURRENT_USER\\{self.policies['TrayIcon'].get('key')}]"]
                    lines += [f'"{name}"=dword:{value:08x}' for name, value in values.items()]
                    for key in [machine.get("key")] + [i.get("key") for i in
                                                       machine.findall("p:enabledList/p:item", NS)]:
                        lines += ["", f"[HKEY_LOCAL_MACHINE\\{key}]",
                                  f'"{machine.get("valueName")}"=dword:{enabled:08x}']
                    reg = os.path.join(work, "policy.reg")
                    with open(reg, "w", newline="\r\n") as f:
                        f.write("\n".join(lines) + "\n")
                    wine = [os.path.join(SCRIPTS, "wine-run.sh"), PREFIX]
                    subprocess.run(wine + ["reg", "import", "Z:" + reg.replace("/", "\\")],
                                   check=True, env=env, capture_output=True)
                    tacto = [os.path.join(SCRIPTS, "wine-driver.sh"), PREFIX, "run",
                             os.path.join(BIN, "kovo_filter.sys"), os.path.join(BIN, "tacto.exe")]
                    info = json.loads(subprocess.run(tacto + ["info", "--json"], env=env,
                                                     capture_output=True, text=True).stdout)
                    self.assertEqual(info["store mode"]["mode"], store_mode, info)
                    run = subprocess.run(tacto + ["settings", "--json"], env=env,
                                         capture_output=True, text=True)
                    read = {s["name"]: s for s in json.loads(run.stdout)}
                    for name, value in values.items():
                        user = witness_settings()[name][1 if store_mode == 2 else 2]
                        if user:
                            self.assertEqual((read[name]["value"], read[name]["place"]),
                                             (value, "user"), name)
                        else:
                            self.assertEqual(read[name]["place"], "class", name)
        finally:
            subprocess.run(["bash", os.path.join(SCRIPTS, "wine-prefix.sh"), PREFIX, "stop"],
                           env=env)


if __name__ == "__main__":
    ADMX, ADML, WITNESS, SCRIPTS, BIN, PREFIX = sys.argv[1:7]
    unittest.main(argv=sys.argv[:1] + sys.argv[7:])
