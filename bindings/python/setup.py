"""Builds and installs the gridroute Python module with the repository's own
CMake build, for the Python that runs this script:

    pip install --no-build-isolation ./bindings/python

It needs CMake, a C++17 compiler, pybind11, nlohmann/json and the Python
development files (Debian: cmake g++ pybind11-dev nlohmann-json3-dev
python3-dev python3-setuptools), and nothing from a package index.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
REPOSITORY = HERE.parent.parent


def version():
    text = (REPOSITORY / "CMakeLists.txt").read_text()
    return re.search(r"project\(gridroute VERSION (\S+)", text).group(1)


class CMakeBuild(build_ext):
    """Configures the repository with only the Python module on, builds its
    target and puts the module into the package."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(REPOSITORY), "-B", str(build),
                        "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_SHARED_LIBS=OFF",
                        "-DGRIDROUTE_BUILD_PYTHON=ON", "-DGRIDROUTE_BUILD_TESTS=OFF",
                        "-DGRIDROUTE_BUILD_TOOL=OFF", f"-DPython3_EXECUTABLE={sys.executable}"],
                       check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(min(4, os.cpu_count() or 1)))
        subprocess.run(["cmake", "--build", str(build), "--target", "gridroute_python", "-j", jobs],
                       check=True)
        built = next((build / "python" / "gridroute").glob("_gridroute*.so"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="gridroute",
    version=version(),
    description="Orthogonal routing of the streams of block diagrams",
    license="See the repository",
    packages=["gridroute"],
    package_data={"gridroute": ["__init__.pyi", "py.typed"]},
    ext_modules=[Extension("gridroute._gridroute", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.8",
    zip_safe=False,
)
