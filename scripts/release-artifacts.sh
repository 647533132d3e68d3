# What a release is made of, for scripts/release.sh and scripts/check-reproducible.sh: the build's
# targets that make it, and the files of build/win32/release it gives. The one place to name
# another artifact.
release_targets=(release_package release_installer)
release_artifacts=('*.zip' '*.msi')
