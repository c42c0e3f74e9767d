// A region that scrolls sideways says so and can be scrolled by keyboard: it
// is a labelled Tab stop with a visible hint. One that fits is neither, so
// that Tab does not stop on what it cannot move. Whether a region fits
// changes with the width and with what is put in it, so it is checked again
// whenever either changes.
const regions = document.querySelectorAll('[data-scroll]');

function mark(region) {
  const scrolls = region.scrollWidth > region.clientWidth;
  if (!region.id) region.id = `scroll-${[...regions].indexOf(region)}`;
  let hint = document.getElementById(`${region.id}-hint`);
  if (scrolls) {
    region.tabIndex = 0;
    region.setAttribute('role', 'region');
    if (!hint) {
      hint = document.createElement('p');
      hint.id = `${region.id}-hint`;
      hint.className = 'scroll-hint';
      hint.textContent =
          'Scrolls sideways: swipe, or focus it and use the arrow keys.';
      region.before(hint);
    }
    hint.hidden = region.hidden;
    region.setAttribute('aria-describedby', hint.id);
  } else {
    region.removeAttribute('tabindex');
    region.removeAttribute('role');
    region.removeAttribute('aria-describedby');
    if (hint) hint.hidden = true;
  }
}

const resized = new ResizeObserver((records) => {
  for (const {target} of records) mark(target.closest('[data-scroll]'));
});
const changed = new MutationObserver((records) => {
  for (const {target} of records) {
    const region = (target.nodeType === Node.ELEMENT_NODE ?
                        target :
                        target.parentElement)
                       ?.closest('[data-scroll]');
    if (region) {
      for (const child of region.children) resized.observe(child);
      mark(region);
    }
  }
});
for (const region of regions) {
  resized.observe(region);
  changed.observe(region, {
    childList: true,
    subtree: true,
    characterData: true,
    attributes: true,
    attributeFilter: ['hidden'],
  });
  mark(region);
}
